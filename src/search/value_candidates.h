// The answers the search tries where a rule asks for a value, drawn from
// the problem itself: a fresh individual variable where a variable is
// asked (a strong variable must be new), the terms that occur free in the
// lines in reach and the goal where a term is asked, and their
// subformulas outside any quantifier's scope where a formula is asked
// (as excluded middle or a lemma asks), smaller ones first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/session.h"

namespace vtx {

struct ValueCandidates {
    std::vector<std::string> formulas;
    std::vector<std::string> terms;
    std::vector<std::string> variables;  // free in the problem
    std::string freshVariable;           // empty when the logic has no letter for one

    // The texts to try for a value of this category, at most `limit`.
    std::vector<std::string> forCategory(std::uint8_t category, std::size_t limit) const;
};

// Read off the current subderivation of the session.
ValueCandidates valueCandidates(Session& session);

}  // namespace vtx
