// The linked mark every line carries, and the list of the gap lines, against
// the lines a walk from derivationRoot through the lists meets, after every
// change of many random derivations: the primitives, and the changes made of them that remove or
// move whole lists (minimising, dissolving a subderivation, renumbering, the
// derivation cleared and set up again as Undo does before its replay); and
// the current line, which only a line standing in the derivation becomes.
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/minimisation.h"
#include "engine/random_derivation.h"

namespace vtx::testing {
namespace {

DerivationLine* anyOwner(RandomDerivation& r) {
    std::vector<DerivationLine*> owners;
    for (DerivationLine* l : r.linked())
        if (l->firstChild) owners.push_back(l);
    return owners.empty() ? nullptr : owners[std::size_t(r.below(int(owners.size())))];
}

// One change of a whole derivation or one of its lists, or else one
// primitive change.
void wholeStep(RandomDerivation& r) {
    Derivation& d = r.d;
    switch (r.below(24)) {
        case 0:
            if (DerivationLine* owner = anyOwner(r)) minimiseSubderivation(d, r.fc.symbols, owner, r.below(2) == 0);
            return;
        case 1:
        case 2:
            if (DerivationLine* owner = anyOwner(r)) dissolveSubderivation(d, owner);
            return;
        case 3:
            minimiseDerivation(d, r.fc.symbols);
            return;
        case 4:
            d.renumberLines();
            return;
        case 5:
            // The axiom lines stay; random steps may have given one a
            // subderivation, which a derivation never has and which would
            // go with the heap.
            for (DerivationLine* l = d.firstLine(); l; l = l->next)
                if (l->firstChild && l->justification.text == justification::axiom()) return r.step();
            // Released with the heap, lines and formulas: only those made
            // from here on count.
            d.clearDerivation();
            d.openInitialGap();
            r.pool.clear();
            for (const char* f : {"P x", "P y", "P x & P y", "P x"}) r.pool.push_back(r.parse(f));
            d.setUpProblem({r.pool[0]}, r.pool[1]);
            r.made = r.linked();
            return;
        default:
            r.step();
    }
}

TEST(LinkedMarks, AgreeWithTheLinesAWalkMeets) {
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomDerivation r(seed);
        for (int step = 0; step < 200; ++step) {
            wholeStep(r);
            std::vector<DerivationLine*> walked = r.linked();
            std::unordered_set<const DerivationLine*> standing(walked.begin(), walked.end());
            for (DerivationLine* l : r.made)
                ASSERT_EQ(r.d.isLinked(l), standing.count(l) == 1) << "step " << step << ", line " << l->number;
            ASSERT_TRUE(r.d.isLinked(&r.d.derivationRoot));
            std::unordered_set<const DerivationLine*> gaps, listed;
            for (DerivationLine* l : walked)
                if (l->gap()) gaps.insert(l);
            r.d.forEachGap([&](const DerivationLine* g) { ASSERT_TRUE(listed.insert(g).second) << "listed twice"; });
            ASSERT_EQ(listed, gaps) << "step " << step;
        }
    }
}

// No line that left the derivation can become the current one again.
TEST(LinkedMarks, AnUnlinkedLineIsNeverMadeCurrent) {
    int refused = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomDerivation r(seed);
        for (int step = 0; step < 200; ++step) {
            wholeStep(r);
            DerivationLine* before = r.d.currentLine();
            ASSERT_FALSE(r.d.setCurrent(nullptr));
            for (DerivationLine* l : r.made) {
                if (r.d.isLinked(l)) continue;
                ASSERT_FALSE(r.d.setCurrent(l)) << "step " << step << ", line " << l->number;
                ++refused;
            }
            ASSERT_EQ(r.d.currentLine(), before);
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vtx::testing
