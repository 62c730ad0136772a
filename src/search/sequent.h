// A goal as the search sees it: the formulas in reach above it and the
// formula to be derived, as the texts files keep (code page 866), so that
// it can be set up anew in any session of the same logic. The search tries
// one such sequent at a time as a problem of its own: hypotheses as
// premises, the goal after the gap.
#pragma once

#include <string>
#include <vector>

#include "engine/session.h"
#include "search/temporaries.h"

namespace vtx {

struct Sequent {
    std::vector<std::string> hypotheses;  // in order, each text once
    std::string goal;
    // How old its temporary variables are, which decides what they may
    // become.
    TemporaryBirths births;
    // The names of its temporary variables, which the key writes in a
    // form of its own: the same problem with other temporary variables
    // has the same key.
    std::vector<std::string> temporaries;

    // The same hypotheses in any order and the same goal give the same key.
    std::string key() const;
    bool holds(const std::string& text) const;
    void add(const std::string& text);
};

// The text a line's formula is written and read back as.
std::string lineText(FormulaContext& fc, const TermNode* formula);

// File/New with the sequent: premises, gap, goal. False when a text does
// not parse in this session (the derivation is then cleared).
bool setUpSequent(Session& session, const Sequent& sequent);

// The lines of the current subderivation a rule may take as premises:
// in reach, no gap, no goal, no owner line; axioms too.
std::vector<DerivationLine*> linesInReach(const Derivation& derivation);

// The sequent of the current subderivation's goal: the lines in reach but
// the axioms (which every derivation of the logic begins with), and the goal.
Sequent sequentAtGoal(Session& session);

// The line in reach whose formula is written as this text, the last one in
// display order; null when there is none.
DerivationLine* lineInReach(Session& session, const std::string& text);

}  // namespace vtx
