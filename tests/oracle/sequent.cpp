#include "oracle/sequent.h"

#include <algorithm>

namespace vtx::oracle {

std::string_view writtenName(std::string_view name) { return name.substr(0, name.find('#')); }

std::string show(const Term& t) {
    std::string out(writtenName(t.name));
    if (t.args.empty()) return out;
    out += "(";
    for (std::size_t i = 0; i < t.args.size(); ++i) out += (i ? ", " : "") + show(t.args[i]);
    return out + ")";
}

namespace {

std::string_view sign(Formula::Op op) {
    switch (op) {
        case Formula::Op::And: return " ∧ ";
        case Formula::Op::Or: return " ∨ ";
        case Formula::Op::Implies: return " ⊃ ";
        case Formula::Op::Equiv: return " ≡ ";
        case Formula::Op::Forall: return "∀";
        case Formula::Op::Exists: return "∃";
        default: return "";
    }
}

bool isBinary(Formula::Op op) {
    return op == Formula::Op::And || op == Formula::Op::Or || op == Formula::Op::Implies || op == Formula::Op::Equiv;
}

// A binary connective's argument is bracketed when it is binary itself.
std::string operand(const Formula& f) { return isBinary(f.op) ? "(" + show(f) + ")" : show(f); }

}  // namespace

std::string show(const Formula& f) {
    switch (f.op) {
        case Formula::Op::Atom: {
            Term asTerm{Term::Kind::Function, f.name, f.terms};
            return show(asTerm);
        }
        case Formula::Op::Equal: return show(f.terms[0]) + " = " + show(f.terms[1]);
        case Formula::Op::Falsum: return "⊥";
        case Formula::Op::Not: return "¬" + operand(f.sub[0]);
        case Formula::Op::Forall:
        case Formula::Op::Exists: return std::string(sign(f.op)) + std::string(writtenName(f.name)) + " " + operand(f.sub[0]);
        default: return operand(f.sub[0]) + std::string(sign(f.op)) + operand(f.sub[1]);
    }
}

std::string show(const Sequent& s) {
    std::string out;
    for (std::size_t i = 0; i < s.premises.size(); ++i) out += (i ? ", " : "") + show(s.premises[i]);
    return out + (s.premises.empty() ? "⊢ " : " ⊢ ") + show(s.goal);
}

bool hasEquality(const Formula& f) {
    return f.op == Formula::Op::Equal ||
           std::any_of(f.sub.begin(), f.sub.end(), [](const Formula& g) { return hasEquality(g); });
}

bool hasEquality(const Sequent& s) {
    return hasEquality(s.goal) ||
           std::any_of(s.premises.begin(), s.premises.end(), [](const Formula& f) { return hasEquality(f); });
}

}  // namespace vtx::oracle
