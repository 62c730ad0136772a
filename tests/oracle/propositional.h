// Countermodels of quantifier-free sequents without equality, where every
// distinct atom (P, P(a), R(x, f(y))) is a propositional letter of its own:
// different atoms can always be made true or false independently (take
// the terms themselves as the domain), so a countermodel found here is one
// of the first-order sequent too, and none found means it is valid.
//
//   truth tables   classical: every assignment of the letters;
//   Kripke models  intuitionistic: every rooted finite partial order of up
//                  to `maxWorlds` worlds with every monotone valuation; the
//                  sequent fails when the root forces every premise and not
//                  the goal. Finding none is no proof (larger frames may
//                  refute it), only that no small countermodel exists.
#pragma once

#include <optional>
#include <string>

#include "oracle/sequent.h"

namespace vtx::oracle {

// Beyond this many letters the tables are too large for a test; the
// solver takes over.
inline constexpr int kMaxLetters = 16;

// The letters, or none when the sequent has a quantifier, an equation or
// more than kMaxLetters of them.
std::optional<std::vector<Formula>> propositionalLetters(const Sequent& s);

// A row that makes every premise true and the goal false ("P = 1, Q = 0"),
// or none when the sequent is valid. Only for sequents with letters.
std::optional<std::string> truthTableCountermodel(const Sequent& s);

// A Kripke countermodel ("w0 ≤ w1, w0 ≤ w2; P from w1"), or none when no
// frame of up to maxWorlds worlds refutes the sequent. Only for sequents
// with letters; the search gives up past `budget` valuations tried.
struct KripkeSearch {
    std::optional<std::string> countermodel;
    bool exhausted = true;  // false: the budget ran out first
};
KripkeSearch kripkeCountermodel(const Sequent& s, int maxWorlds, long budget = 2'000'000);

}  // namespace vtx::oracle
