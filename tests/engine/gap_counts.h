// Every owner's counts of the gap lines of its list and of the lines of that
// list with gaps below them, against a walk through the derivation. Shared
// by the engine and files tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/derivation.h"

namespace vtx::testing {

inline void expectGapCounts(const Derivation& d) {
    std::function<int(const DerivationLine*)> gaps = [&](const DerivationLine* owner) {
        int all = 0, inList = 0, owners = 0;
        for (const DerivationLine* l = owner->firstChild; l; l = l->next) {
            int below = gaps(l);
            inList += l->gap();
            owners += below > 0;
            all += l->gap() + below;
        }
        EXPECT_EQ(owner->gapsInList(), inList) << "in the list of line " << owner->number;
        EXPECT_EQ(owner->ownersWithGaps(), owners) << "below line " << owner->number;
        return all;
    };
    gaps(&d.derivationRoot);
}

}  // namespace vtx::testing
