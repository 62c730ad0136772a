// Problems a derivation file may state although File/New cannot: several
// goals at the top level, each after a gap of its own, with premises before,
// between and after them. Built with the primitives the file reader uses.
#pragma once

#include <vector>

#include "engine/derivation.h"

namespace vtx::testing {

struct ProblemRow {
    bool premise;  // else a goal, after a gap of its own
    FormulaTree formula;
};

// After clearDerivation: the rows in order at the top level; the current
// subderivation is the top level, as after File/Open.
inline void setUpRows(Derivation& d, const std::vector<ProblemRow>& rows, TermNode* turnstile) {
    d.openInitialGap();
    DerivationLine* firstGap = d.currentLine();
    Justification premise;
    premise.text = justification::premise();
    bool firstGoal = true;
    for (const ProblemRow& r : rows) {
        if (firstGoal && r.premise) {
            d.insertBefore(firstGap, r.formula, premise);
            continue;
        }
        if (firstGoal) {
            d.insertAfter(firstGap, r.formula, Justification{});
            firstGoal = false;
            continue;
        }
        DerivationLine* last = d.derivationRoot.lastChild;
        if (r.premise) {
            d.insertAfter(last, r.formula, premise);
            continue;
        }
        DerivationLine* gap = d.insertAfter(last, turnstile, Justification{});
        d.setGap(gap, true);
        d.insertAfter(gap, r.formula, Justification{});
    }
    d.collectHypothesisVars(&d.derivationRoot);
    d.setCurrent(&d.derivationRoot);
}

}  // namespace vtx::testing
