// What the derivation keeps up to date for speed (the reachability marks
// changed only where they change, the index of the lines in reach, the gap
// counts, the ends of plain runs) against plain walks over the same lines,
// after every change of many random derivations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/gap_counts.h"
#include "engine/random_derivation.h"
#include "formula/tree.h"

namespace vtx::testing {
namespace {

// The first equal line walking up from the gap: the lines before it, then
// the owner, and so on.
DerivationLine* equalAboveByWalk(const Derivation& d, const DerivationLine* gap) {
    for (const DerivationLine* l = gap;;) {
        DerivationLine* up = l->prev ? l->prev : l->owner;
        if (!up || up == &d.derivationRoot) return nullptr;
        if (treesEqual(up->formula, gap->next->formula)) return up;
        l = up;
    }
}

DerivationLine* lineOrAxiomByWalk(const Derivation& d, const DerivationLine* from, const std::vector<DerivationLine*>& lines) {
    for (const DerivationLine* l = from; l; l = d.prevInDisplay(l)) {
        if (std::find(lines.begin(), lines.end(), l) != lines.end() || l->justification.text == justification::axiom())
            return const_cast<DerivationLine*>(l);
    }
    return nullptr;
}

bool plain(const DerivationLine* l) { return !l->gap() && !l->firstChild; }

void expectAgreesWithWalks(RandomDerivation& r, int step) {
    Derivation& d = r.d;
    SCOPED_TRACE("step " + std::to_string(step));
    for (DerivationLine* l : r.made) ASSERT_EQ(bool(l->reachable()), r.marks[l]) << "line " << l->number;

    std::vector<DerivationLine*> lines = r.linked();
    std::vector<DerivationLine*> gaps;
    for (DerivationLine* l : lines)
        if (l->gap()) gaps.push_back(l);
    EXPECT_EQ(d.gapsUnder(&d.derivationRoot), gaps);
    EXPECT_EQ(d.hasGap(), !gaps.empty());
    EXPECT_EQ(d.nextGap(&d.derivationRoot), gaps.empty() ? nullptr : gaps.front());
    expectGapCounts(d);

    for (DerivationLine* l : lines) {
        DerivationLine* end = l;
        while (end->next && plain(end->next)) end = end->next;
        ASSERT_EQ(d.endOfPlainRun(l), end) << "line " << l->number;
        DerivationLine* start = l;
        while (start->prev && plain(start->prev)) start = start->prev;
        ASSERT_EQ(d.startOfPlainRun(l), start) << "line " << l->number;
        if (l->gap() && l->next) {
            ASSERT_EQ(d.equalLineAbove(l), equalAboveByWalk(d, l)) << "gap " << l->number;
        }
    }

    // The Generalization placement's walk back from the end of the current
    // list to the lowest of some lines in reach.
    DerivationLine* last = d.currentOwner()->lastChild;
    if (!last) return;
    DerivationLine* from = last->prev && last->prev->gap() ? last->prev : last;
    std::vector<DerivationLine*> inReach;
    for (DerivationLine* l : lines)
        if (l->reachable() && l != from->next) inReach.push_back(l);
    for (int pick = 0; pick < 3 && !inReach.empty(); ++pick) {
        std::vector<DerivationLine*> chosen;
        for (int k = 1 + r.below(3); k > 0; --k) chosen.push_back(inReach[std::size_t(r.below(int(inReach.size())))]);
        ASSERT_EQ(d.lineOrAxiomBefore(from, chosen), lineOrAxiomByWalk(d, from, chosen));
    }
}

TEST(DerivationStructure, AgreesWithWalksOverRandomDerivations) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomDerivation r(seed);
        for (int step = 0; step < 200; ++step) {
            r.step();
            expectAgreesWithWalks(r, step);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// Of several equal lines in reach the one nearest the gap closes it: the
// deepest list first, the last line of a list first.
TEST(DerivationStructure, EqualLineAboveTakesTheNearest) {
    RandomDerivation r(0);
    Derivation& d = r.d;
    FormulaTree px = r.pool[0];
    FormulaTree px2 = r.pool[3];  // equal to px, another tree
    DerivationLine* gap = d.currentLine();
    DerivationLine* premise = d.firstLine()->next->next;  // after the axioms A ⊃ A and P x
    ASSERT_EQ(premise->formula, px);
    DerivationLine* early = d.insertBefore(gap, px2, Justification{});
    DerivationLine* late = d.insertBefore(gap, px, Justification{});
    DerivationLine* owner = d.insertBefore(gap, &r.fc.symbols.queryMarkerNode, Justification{});
    DerivationLine* innerGap = d.openSubderivation(owner, &r.fc.symbols.turnstileNode);
    DerivationLine* subgoal = d.insertAfter(innerGap, px2, Justification{});
    d.setCurrent(owner);
    ASSERT_TRUE(d.enterSubderivation());
    EXPECT_EQ(d.equalLineAbove(innerGap), late);
    d.unlink(late);
    EXPECT_EQ(d.equalLineAbove(innerGap), early);
    DerivationLine* assumption = d.insertBefore(innerGap, px, Justification{});
    EXPECT_EQ(d.equalLineAbove(innerGap), assumption);
    d.unlink(assumption);
    d.unlink(early);
    // Never the goal itself, equal as it is.
    EXPECT_EQ(d.equalLineAbove(innerGap), premise);
    d.unlink(premise);
    EXPECT_EQ(d.equalLineAbove(innerGap), d.firstLine()->next);
    EXPECT_TRUE(treesEqual(subgoal->formula, px));
}

// Formulas changed in place, as a global substitution changes them, are
// found under their new hash once the derivation is told.
TEST(DerivationStructure, FormulasChangedInPlaceAreFiledAnew) {
    RandomDerivation r(0);
    Derivation& d = r.d;
    DerivationLine* gap = d.currentLine();  // the goal after it is P(y)
    DerivationLine* line = d.insertBefore(gap, r.parse("P x & P x"), Justification{});
    EXPECT_EQ(d.equalLineAbove(gap), nullptr);
    overwriteWithCopy(r.heap, line->formula, r.pool[1]);
    d.formulasChanged();
    EXPECT_EQ(d.equalLineAbove(gap), line);
}

// Loading a logic again releases the heap under the derivation's lines and
// reads the new rules into it before the derivation is reset: the reset
// must not write into that memory.
TEST(DerivationStructure, ResetTouchesNoReleasedLine) {
    RandomDerivation r(7);
    for (int step = 0; step < 100; ++step) r.step();
    r.d.equalLineAbove(r.d.nextGap(&r.d.derivationRoot));  // files the lines in reach
    const std::size_t used = r.heap.used() - r.layers.afterNameTable.used;
    r.heap.release(r.layers.afterNameTable);
    struct Block {
        std::array<unsigned char, 1024> bytes;
    };
    std::vector<Block*> blocks;
    for (std::size_t n = 0; n < used + 2048; n += sizeof(Block)) {
        blocks.push_back(r.heap.make<Block>());
        blocks.back()->bytes.fill(0xAB);
    }
    r.layers.afterRules = r.heap.mark();  // the new rules stay
    r.d.resetDerivation();
    for (const Block* b : blocks)
        ASSERT_TRUE(std::all_of(b->bytes.begin(), b->bytes.end(), [](unsigned char c) { return c == 0xAB; }));
}

}  // namespace
}  // namespace vtx::testing
