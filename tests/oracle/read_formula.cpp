/*
 * Translates a term tree of the engine into the oracle's own Formula by recursive descent. A table
 * of signs with fixed meanings decides how each node is read; other predicates become atoms, and
 * whatever else does not fit is refused with a reason. The refusal is thrown from any depth and
 * turned into the returned string at the entry point, so callers see no exception for it. While a
 * scope is read, a stack of open quantifier variables tells bound variables from free ones.
 */
#include "oracle/read_formula.h"

#include <array>
#include <optional>
#include <vector>

#include "formula/names.h"
#include "formula/signs.h"

namespace vtx::oracle {
namespace {

struct Meaning {
    std::string_view text;  // the name as our trees hold it (a special symbol is 0xFF and its code)
    NameKind kind;
    // Not consulted for quantifiers, which may bind several variables at once.
    int arity;
    Formula::Op op;
};

// nec.vtx, int.vtx and eq.vtx declare all of these, hilbert.vtx ¬ and ⊃;
// every logic that has them means by them what classical or intuitionistic
// logic means.
constexpr std::array kMeanings{
    Meaning{"\xFF\x84", NameKind::Connective, 1, Formula::Op::Not},
    Meaning{"\xFF\x8C", NameKind::Connective, 2, Formula::Op::And},
    Meaning{"\xFF\x81", NameKind::Connective, 2, Formula::Op::Or},
    Meaning{"\xFF\x82", NameKind::Connective, 2, Formula::Op::Implies},
    Meaning{"\xFF\x83", NameKind::Connective, 2, Formula::Op::Equiv},
    Meaning{"\xFF\x85", NameKind::Quantifier, 2, Formula::Op::Forall},
    Meaning{"\xFF\x86", NameKind::Quantifier, 2, Formula::Op::Exists},
    Meaning{"\xFF\x99", NameKind::Predicate, 0, Formula::Op::Falsum},
    Meaning{"=", NameKind::Predicate, 2, Formula::Op::Equal},
};

// Kind and text must both match, so a function written "=" would not be taken for equality.
const Meaning* meaningOf(const NameEntry& name) {
    for (const Meaning& m : kMeanings)
        if (m.kind == name.kind && m.text == name.text.view()) return &m;
    return nullptr;
}

struct NotUnderstood {
    std::string why;
};

class Reader {
public:
    Formula formula(const TermNode* n) {
        if (!n || !n->name) throw NotUnderstood{"an empty tree"};
        const NameEntry& name = *n->name;
        const Meaning* m = meaningOf(name);
        // Comes before the refusal of unknown signs: a predicate without a fixed meaning is an
        // ordinary atom, with however many arguments it has.
        if (name.kind == NameKind::Predicate && !m) {
            Formula atom{Formula::Op::Atom, text(name), terms(n), {}};
            return atom;
        }
        if (!m) throw NotUnderstood{"the sign " + text(name) + " (" + std::string(nameKindName(name.kind)) + ")"};
        if (m->kind == NameKind::Quantifier) return quantified(n, m->op);
        if (childCount(n) != m->arity) throw NotUnderstood{"the sign " + text(name) + " with another count of arguments"};
        Formula f{m->op, {}, {}, {}};
        if (m->kind == NameKind::Predicate) {
            f.terms = terms(n);
        } else {
            for (const TermNode* c = n->child; c; c = c->next) f.sub.push_back(formula(c));
        }
        return f;
    }

private:
    // ∀x y A is ∀x ∀y A.
    Formula quantified(const TermNode* n, Formula::Op op) {
        std::vector<const TermNode*> args;
        for (const TermNode* c = n->child; c; c = c->next) args.push_back(c);
        if (args.size() < 2) throw NotUnderstood{"a quantifier without a variable or scope"};
        std::size_t opened = 0;
        std::vector<std::string> unique;
        for (std::size_t i = 0; i + 1 < args.size(); ++i) {
            const TermNode* v = args[i];
            if (!v->name || v->name->kind != NameKind::IndivVar || v->child)
                throw NotUnderstood{"a quantifier over something that is no variable"};
            // The number keeps nested variables of the same name apart: in ∀x (P(x) ∧ ∃x Q(x)) the
            // outer one becomes x#1 and the inner one x#2. All variables have to be on the stack
            // before the scope is read, or their occurrences there would come out as free.
            unique.push_back(text(*v->name) + "#" + std::to_string(++quantifiers_));
            bound_.push_back({v->name, unique.back()});
            ++opened;
        }
        Formula f = formula(args.back());
        // Wraps from the last variable outwards: for ∀x y A first ∀y#2 A, then ∀x#1 around it.
        for (std::size_t i = unique.size(); i-- > 0;) f = Formula{op, unique[i], {}, {f}};
        bound_.resize(bound_.size() - opened);
        return f;
    }

    std::vector<Term> terms(const TermNode* n) {
        std::vector<Term> out;
        for (const TermNode* c = n->child; c; c = c->next) out.push_back(term(c));
        return out;
    }

    Term term(const TermNode* n) {
        if (!n || !n->name) throw NotUnderstood{"an empty term"};
        const NameEntry& name = *n->name;
        switch (name.kind) {
            case NameKind::IndivVar: {
                if (n->child) throw NotUnderstood{"a variable with arguments"};
                // Searched from the innermost quantifier outwards, so that an inner x hides an
                // outer one. Entries are compared by address, not by text.
                for (std::size_t i = bound_.size(); i-- > 0;)
                    if (bound_[i].first == n->name) return Term{Term::Kind::BoundVariable, bound_[i].second, {}};
                return Term{Term::Kind::FreeVariable, text(name), {}};
            }
            // Read as a function without arguments, that is, as a constant.
            case NameKind::TempVar:
                if (n->child) throw NotUnderstood{"a temporary variable with arguments"};
                return Term{Term::Kind::Function, text(name), {}};
            case NameKind::Function:
            case NameKind::TempFunction: return Term{Term::Kind::Function, text(name), terms(n)};
            default:
                throw NotUnderstood{"the term " + text(name) + " (" + std::string(nameKindName(name.kind)) + ")"};
        }
    }

    static std::string text(const NameEntry& name) { return internalToUtf8(name.text.view()); }

    // Open variables, innermost last, each with its numbered name; quantified() removes its own
    // after the scope.
    std::vector<std::pair<const NameEntry*, std::string>> bound_;
    int quantifiers_ = 0;
};

}  // namespace

// Kept by hand beside kMeanings: a sign added there has to be added here too.
std::string_view understoodSigns() { return "¬ ∧ ∨ ⊃ ≡ ∀ ∃ ⊥ ="; }

// Each call has a fresh Reader, so numbering restarts at 1 and a refusal halfway leaves no open
// variables behind. A null tree gives a reason, too.
std::variant<Formula, std::string> readFormula(const TermNode* tree) {
    try {
        return Reader{}.formula(tree);
    } catch (const NotUnderstood& n) {
        return n.why;
    }
}

}  // namespace vtx::oracle
