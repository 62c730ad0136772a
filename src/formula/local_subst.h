// Carrying out the local substitutions of an instantiated conclusion.
//
// A LocalSubst node with the arguments x (an individual variable), s (the
// term put in) and e (the formula or term put into) is replaced by e with
// every free occurrence of x replaced by a copy of s. The substitution must
// not let s be captured by a quantifier of e, and a variable s must not
// occur free in e already (error 33). When s is a temporary function (a
// Skolem function) it becomes the term s(y1, ..., yn) over the free
// variables of e other than x, and the function's arity is fixed by that
// number (error 15 when a later use finds another number).
//
// Local substitutions whose first argument is not an individual variable
// are the user's choice of occurrences and are left to the engine.
#pragma once

#include <optional>

#include "formula/context.h"
#include "formula/diagnostic.h"
#include "formula/tree.h"

namespace vtx {

// The local substitution under test: x is replaced by s, and freeInS holds
// the free variables of s (the variable itself when s is one). A renaming
// puts an eigenvariable for x (FormulaContext::renamingValues).
struct LocalSubstitution {
    const TermNode* x = nullptr;
    const TermNode* s = nullptr;
    const WorkList* freeInS = nullptr;
    bool renaming = true;
};

// Whether the node and its following siblings let s replace the free x:
// no free x stands where a quantifier binds a variable of s (inScope says
// such a quantifier encloses the node), and, for a renaming, unless s is x
// itself, s does not occur free. An instance that is no renaming may merge
// s with its free occurrences: ∀y R(x,y) has the instance R(x,x).
bool substitutionAdmissible(const TermNode* node, bool inScope, const LocalSubstitution& sub);

// Carries out every local substitution of the tree that has an individual
// variable as its first argument, the innermost first. Fails with error 33
// (inadmissible), 15 (Skolem arity) or 11 (no room for the binding); the
// binding table is left as it was found.
[[nodiscard]] std::optional<Diagnostic> evaluateLocalSubstitutions(FormulaContext& fc, TermNode* node);

}  // namespace vtx
