// First-order sequents as SMT-LIB 2 problems, and a countermodel search by
// real solvers (Debian's z3, and cvc5 with its finite model finding, each
// started directly as a program, never through a shell, with a bound on
// its time). The translation is the textbook one:
// one sort U for the domain, a function symbol per function, constant and
// temporary name, a predicate per predicate letter (each kept apart by its
// arity too), the free variables of the sequent as constants (a
// countermodel needs only one assignment), = as the solver's equality, and
// every existential quantifier (after negation normal form) a Skolem
// function. The premises and the negated goal are asserted: "sat" is a
// countermodel (printed as the solver gives it), "unsat" is validity.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "oracle/sequent.h"

namespace vtx::oracle {

// The problem, ending in (check-sat) and (get-model).
std::string smtLibProblem(const Sequent& s);

struct SolverAnswer {
    enum class Kind { Valid, Countermodel, Unknown } kind = Kind::Unknown;
    std::string text;    // the model, or what the solvers said instead
    std::string solver;  // "z3", "cvc5": who answered
};

// Why no solver can be used here, or none. Asked once per process.
std::optional<std::string> solverMissing();

// Runs the solver on the sequent for at most `seconds`.
SolverAnswer solve(const Sequent& s, int seconds);

// SMT-LIB symbols from our names: letters and digits kept, anything else
// (a Cyrillic letter, a sign) as its bytes in hex, a prefix per role so that
// a function, a predicate and a variable of one name stay apart, and the
// arity after it.
std::string smtSymbol(std::string_view role, std::string_view name, std::size_t arity);

}  // namespace vtx::oracle
