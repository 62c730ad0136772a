// Our formula trees as the oracle's formulas (sequent.h), by what the signs
// mean in the shipped logics, and nothing else: the signs below by their
// text, every other predicate as an atom, functions, constants and the
// temporary names of a finished tree as function symbols, individual
// variables as variables (bound by the nearest quantifier of their name
// around them; the trees' own free marks are not consulted). A tree with any
// other sign (□, ◇, a connective or quantifier of another logic, a
// schematic letter, a hole, a substitution left unevaluated) is not
// understood, and the oracle gives no verdict on it.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "formula/term.h"
#include "oracle/sequent.h"

namespace vtx::oracle {

// The understood signs with their meaning, for reports and the README:
// "¬ ∧ ∨ ⊃ ≡ ∀ ∃ ⊥ =".
std::string_view understoodSigns();

// The formula, or why it is not understood.
std::variant<Formula, std::string> readFormula(const TermNode* tree);

}  // namespace vtx::oracle
