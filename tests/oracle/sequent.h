// The soundness oracle's own picture of a sequent: premises ⊢ goal in
// first-order logic with equality, copied out of our formula trees by the
// meaning of their signs (read_formula.h) so that nothing the engine does
// to its trees afterwards changes what is judged. The oracle reads these and
// nothing of the engine.
//
//   Term     a variable (free, or bound by a quantifier of the formula) or
//            a function applied to terms (a constant has none); the
//            temporary names of a finished tree are functions too: a
//            temporary variable is a constant nobody chose.
//   Formula  an atom P(t…), t = s, ⊥, ¬A, A ∧ B, A ∨ B, A ⊃ B, A ≡ B,
//            ∀x A, ∃x A.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vtx::oracle {

struct Term {
    enum class Kind { FreeVariable, BoundVariable, Function } kind = Kind::Function;
    // As written (UTF-8); a bound variable's name is made unique per
    // quantifier, so that shadowing needs no care downstream.
    std::string name;
    std::vector<Term> args;
    friend bool operator==(const Term&, const Term&) = default;
};

struct Formula {
    enum class Op { Atom, Equal, Falsum, Not, And, Or, Implies, Equiv, Forall, Exists } op = Op::Falsum;
    std::string name;          // Atom: the predicate; Forall, Exists: the bound variable
    std::vector<Term> terms;   // Atom: its arguments; Equal: the two sides
    std::vector<Formula> sub;  // the connective's arguments; a quantifier's scope
    friend bool operator==(const Formula&, const Formula&) = default;
};

struct Sequent {
    std::vector<Formula> premises;
    Formula goal;
    friend bool operator==(const Sequent&, const Sequent&) = default;
};

// A bound variable's name without the "#n" that keeps it apart.
std::string_view writtenName(std::string_view name);

// Plain UTF-8 text, fully bracketed where it matters, for reports.
std::string show(const Term& t);
std::string show(const Formula& f);
std::string show(const Sequent& s);

bool hasEquality(const Formula& f);
bool hasEquality(const Sequent& s);

}  // namespace vtx::oracle
