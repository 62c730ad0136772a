#include "engine/derivation.h"

#include <gtest/gtest.h>

#include "formula/example_logic.h"

namespace vtx::testing {
namespace {

// The example logic with a derivation: axioms, then a problem set up as
// File/New does it.
struct DerivationFixture : ExampleLogic {
    HeapLayers layers;
    Derivation d{fc, layers};

    explicit DerivationFixture(std::vector<const char*> axioms = {"A ⊃ (B ⊃ A)", "P x ⊃ P x"}) {
        layers.afterNameTable = heap.mark();
        layers.afterRules = heap.mark();
        d.resetDerivation();
        for (const char* a : axioms) d.addAxiom(parse(a));
        NameTable& t = fc.symbols.names;
        t.axiomNameCount = t.currentNameCount;
        layers.afterAxioms = heap.mark();
        d.clearDerivation();
        d.openInitialGap();
    }

    Justification just(std::string_view text) {
        Justification j;
        j.text = text;
        return j;
    }

    // The lines in display order as "number:formula" (markers and the gap by
    // their own text).
    std::string display() {
        std::string s;
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
            if (!s.empty()) s += ' ';
            std::string text = internalToUtf8(formulaText(fc.printer, l->formula));
            if (!text.empty() && text.back() == ' ') text.pop_back();
            s += std::to_string(l->number) + ":" + text;
        }
        return s;
    }
};

TEST(Derivation, ProblemSetUpAfterAxioms) {
    DerivationFixture f;
    f.d.setUpProblem({f.parse("P x"), f.parse("P y")}, f.parse("P x & P y"));
    EXPECT_EQ(f.display(), "1:A ⊃ (B ⊃ A) 2:P(x) ⊃ P(x) 4:P(x) 5:P(y) 3:⊢ 6:P(x) & P(y)");
    DerivationLine* gap = f.d.nextGap(&f.d.derivationRoot);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->number, 3);
    EXPECT_EQ(gap, f.d.currentLine());
    EXPECT_EQ(f.d.nextGap(gap), nullptr);
}

TEST(Derivation, LogicWithoutAxioms) {
    DerivationFixture f(std::vector<const char*>{});
    DerivationLine* gap = f.d.firstLine();
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->gap(), 1);
    EXPECT_EQ(gap->formula, &f.fc.symbols.turnstileNode);
    EXPECT_EQ(f.d.derivationRoot.formula, &f.fc.symbols.queryMarkerNode);
    EXPECT_EQ(f.d.currentOwner(), &f.d.derivationRoot);
    f.d.setUpProblem({f.parse("P x")}, f.parse("P x"));
    EXPECT_EQ(f.display(), "2:P(x) 1:⊢ 3:P(x)");
}

// Top level: axioms 1, 2; premise; owner O with [assumption, gap, subgoal];
// goal. Built with the primitives as a backward rule would.
struct Nested : DerivationFixture {
    DerivationLine *premise, *gap, *goal, *owner, *assumption, *innerGap, *subgoal;

    Nested() {
        d.setUpProblem({parse("P y")}, parse("A ⊃ B"));
        gap = d.currentLine();
        premise = gap->prev;
        goal = gap->next;
        owner = gap;  // the gap becomes the owner of the new subderivation
        owner->formula = &fc.symbols.queryMarkerNode;
        innerGap = d.openSubderivation(&fc.symbols.turnstileNode);
        d.setCurrent(innerGap);
        assumption = d.insertBefore(parse("A"), just(justification::assumption()));
        subgoal = d.insertAfter(parse("B"), Justification{});
        d.setCurrent(owner);
    }
};

// A line keeps its references slot for slot, an empty one before the last
// included, as a file may give them; a changed justification leaves a
// copy of the old one as it was.
TEST(Derivation, ALineKeepsEveryReferenceSlot) {
    Nested n;
    struct Case {
        std::vector<DerivationLine*> slots;
        int count;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{n.premise}, 1},
        {{n.premise, n.owner}, 2},
        {{nullptr, n.premise}, 0},
        {{n.premise, nullptr, n.owner}, 1},
        {{n.premise, n.owner, n.premise, n.owner, n.premise, n.owner, n.premise, n.owner, n.premise}, 9},
    };
    for (const Case& c : cases) {
        Justification j = n.just("X");
        std::copy(c.slots.begin(), c.slots.end(), j.refs.begin());
        j.premiseRefs = 1;
        n.d.justify(n.goal, j);
        const LineJustification kept = n.goal->justification;
        EXPECT_EQ(kept.referenceCount(), c.count);
        EXPECT_EQ(kept.text.view(), "X");
        EXPECT_EQ(kept.premiseRefs, 1);
        std::size_t slot = 0;
        for (DerivationLine* r : kept.refs) EXPECT_EQ(r, j.refs[slot++]) << slot;
        EXPECT_EQ(slot, std::size_t(kMaxReferences));
        EXPECT_EQ(kept.expanded().refs, j.refs);

        n.d.rejustify(n.goal, [&](Justification& now) { now.refs[0] = n.subgoal; });
        EXPECT_EQ(n.goal->justification.refs[0], n.subgoal);
        for (std::size_t r = 1; r < j.refs.size(); ++r) EXPECT_EQ(n.goal->justification.refs[r], j.refs[r]) << r;
        for (std::size_t r = 0; r < j.refs.size(); ++r) EXPECT_EQ(kept.refs[r], j.refs[r]) << r;
    }
}

TEST(Derivation, WalksInDisplayOrder) {
    Nested n;
    EXPECT_EQ(n.display(), "1:A ⊃ (B ⊃ A) 2:P(x) ⊃ P(x) 4:P(y) 3:-->? 7:A 6:⊢ 8:B 5:A ⊃ B");
    EXPECT_EQ(n.d.nextInDisplay(n.subgoal), n.goal);
    EXPECT_EQ(n.d.nextInDisplay(n.goal), nullptr);
    EXPECT_EQ(n.d.prevInDisplay(n.d.firstLine()), nullptr);
    EXPECT_EQ(n.d.prevInDisplay(n.assumption), n.owner);
    EXPECT_EQ(n.d.prevInDisplay(n.goal), n.subgoal);
    // Walking back visits every line the forward walk did.
    int forward = 0, backward = 0;
    DerivationLine* last = nullptr;
    for (DerivationLine* l = n.d.firstLine(); l; l = n.d.nextInDisplay(l), ++forward) last = l;
    for (DerivationLine* l = last; l; l = n.d.prevInDisplay(l)) ++backward;
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(n.d.nextGap(&n.d.derivationRoot), n.innerGap);
}

TEST(Derivation, EnteringAndLeavingMoveReachability) {
    Nested n;
    ASSERT_TRUE(n.d.enterSubderivation());
    EXPECT_EQ(n.d.currentOwner(), n.owner);
    EXPECT_EQ(n.d.currentLine(), n.assumption);
    for (DerivationLine* l : {n.assumption, n.innerGap, n.subgoal, n.owner, n.premise}) EXPECT_EQ(l->reachable(), 1);
    EXPECT_EQ(n.goal->reachable(), 0);  // after the owner in the enclosing list
    EXPECT_EQ(n.d.nextReachable(n.subgoal), nullptr);

    ASSERT_TRUE(n.d.leaveSubderivation());
    EXPECT_EQ(n.d.currentLine(), n.owner);
    EXPECT_EQ(n.goal->reachable(), 1);
    EXPECT_EQ(n.assumption->reachable(), 0);
    EXPECT_EQ(n.d.nextReachable(n.owner), n.goal);
    EXPECT_EQ(n.d.prevReachable(n.goal), n.owner);
    // A gap is left inside: the owner keeps its marker.
    EXPECT_EQ(n.owner->formula, &n.fc.symbols.queryMarkerNode);
    EXPECT_FALSE(n.d.leaveSubderivation());
    n.d.setCurrent(n.goal);
    EXPECT_FALSE(n.d.enterSubderivation());
}

TEST(Derivation, LeavingAFinishedSubderivationMarksItsOwner) {
    Nested n;
    ASSERT_TRUE(n.d.enterSubderivation());
    // Close the goal: the gap goes, and a nested finished owner stays "-->+".
    n.d.setCurrent(n.innerGap);
    n.d.unlinkCurrent();
    n.d.setCurrent(n.assumption);
    DerivationLine* nested = n.d.insertAfter(&n.fc.symbols.plusMarkerNode, Justification{});
    n.d.setCurrent(nested);
    n.d.openSubderivation(n.parse("A"));
    n.d.setCurrent(n.assumption);
    ASSERT_TRUE(n.d.leaveSubderivation());
    EXPECT_EQ(n.owner->formula, &n.fc.symbols.plusMarkerNode);

    // A nested "-->!" owner keeps the enclosing marker.
    Nested m;
    m.d.enterSubderivation();
    m.d.setCurrent(m.innerGap);
    m.d.unlinkCurrent();
    m.d.setCurrent(m.assumption);
    DerivationLine* open = m.d.insertAfter(&m.fc.symbols.bangMarkerNode, Justification{});
    m.d.setCurrent(open);
    m.d.openSubderivation(&m.fc.symbols.turnstileNode);
    m.d.setCurrent(m.assumption);
    ASSERT_TRUE(m.d.leaveSubderivation());
    EXPECT_EQ(m.owner->formula, &m.fc.symbols.queryMarkerNode);
}

TEST(Derivation, UnlinkFixesTheOwnersEnds) {
    Nested n;
    n.d.setCurrent(n.assumption);
    n.d.unlinkCurrent();
    EXPECT_EQ(n.owner->firstChild, n.innerGap);
    EXPECT_EQ(n.innerGap->prev, nullptr);
    EXPECT_EQ(n.d.nextInDisplay(n.assumption), n.innerGap);  // its own links stay
    n.d.setCurrent(n.subgoal);
    n.d.unlinkCurrent();
    EXPECT_EQ(n.owner->lastChild, n.innerGap);
}

// Lines of a dissolved subderivation bring their hints along: walked once
// (the hints of 2 and 3 lead to 4), cut by a gap (3), and then dissolved,
// they must not jump over that gap in their new list, however many cuts
// either list saw before.
TEST(Derivation, HintsOfADissolvedListDoNotCountInTheOwnersList) {
    for (int cuts = 0; cuts < 12; ++cuts) {
        SCOPED_TRACE("cuts " + std::to_string(cuts));
        DerivationFixture f;
        Derivation& d = f.d;
        d.setUpProblem({}, f.parse("P x"));
        DerivationLine* owner = d.currentLine();
        DerivationLine* first = d.openSubderivation(owner, f.parse("P x"));
        DerivationLine* second = d.insertAfter(first, f.parse("P y"), Justification{});
        DerivationLine* third = d.insertAfter(second, f.parse("P x & P y"), Justification{});
        DerivationLine* last = d.insertAfter(third, f.parse("P y"), Justification{});
        for (int i = 0; i < cuts; ++i) {
            d.setGap(last, true);
            d.setGap(last, false);
        }
        ASSERT_EQ(d.endOfPlainRun(first), last);
        d.setGap(third, true);
        d.spliceIntoOwner(owner);
        EXPECT_EQ(d.endOfPlainRun(first), second);
        EXPECT_EQ(d.startOfPlainRun(last), last);
    }
}

TEST(Derivation, HypothesisVariables) {
    DerivationFixture f;
    f.d.setUpProblem({f.parse("∀ x Q(x, y) & P z"), f.parse("P y")}, f.parse("P w1"));
    f.d.setCurrent(f.d.nextGap(&f.d.derivationRoot));
    f.d.insertBefore(f.parse("P x7"), f.just("MP"));  // a rule's line
    f.d.insertBefore(f.parse("Q(T1, x)"), f.just(justification::assumption()));
    f.d.collectHypothesisVars(&f.d.derivationRoot);
    auto list = [&] {
        std::string s;
        for (TermNode* v = f.d.derivationRoot.hypothesisVars()->next; v; v = v->next) s += internalToUtf8(v->name->text.view()) + " ";
        return s;
    };
    EXPECT_EQ(list(), "y z T1 x ");
    f.d.collectHypothesisVars(&f.d.derivationRoot);
    EXPECT_EQ(list(), "y z T1 x ");
}

TEST(Derivation, ClearKeepsAxiomsAndDropsUserNames) {
    DerivationFixture f;
    const std::uint16_t names = f.current();
    f.d.setUpProblem({f.parse("P x55")}, f.parse("Q(x66, x77)"));
    EXPECT_GT(f.current(), names);
    f.d.clearDerivation();
    EXPECT_EQ(f.current(), names);
    EXPECT_EQ(f.display(), "1:A ⊃ (B ⊃ A) 2:P(x) ⊃ P(x)");
    EXPECT_EQ(f.d.lineCounter, 3);
    EXPECT_EQ(f.d.currentLine(), f.d.derivationRoot.lastChild);
    f.d.openInitialGap();
    EXPECT_EQ(f.d.currentLine()->number, 3);
}

TEST(Derivation, GapCountsFollowEveryChange) {
    Nested n;
    // The top-level gap became the owner: the one gap left is inside it.
    EXPECT_EQ(n.d.derivationRoot.gapsInList(), 0);
    EXPECT_EQ(n.d.derivationRoot.ownersWithGaps(), 1);
    EXPECT_EQ(n.owner->gapsInList(), 1);
    EXPECT_TRUE(n.d.derivationRoot.gapBelow());
    EXPECT_EQ(n.d.gapsUnder(&n.d.derivationRoot), std::vector<DerivationLine*>{n.innerGap});
    n.d.setCurrent(n.subgoal);
    DerivationLine* second = n.d.insertAfter(n.parse("A"), Justification{});
    n.d.setGap(second, true);
    EXPECT_EQ(n.d.gapsUnder(&n.d.derivationRoot), (std::vector<DerivationLine*>{n.innerGap, second}));
    EXPECT_EQ(n.d.nextGap(n.innerGap), second);
    n.d.setCurrent(n.owner);
    n.d.unlinkCurrent();  // the whole subderivation goes, with both its gaps
    EXPECT_FALSE(n.d.hasGap());
    EXPECT_FALSE(n.d.isLinked(n.innerGap));
    EXPECT_TRUE(n.d.isLinked(n.premise));
    EXPECT_EQ(n.d.nextGap(&n.d.derivationRoot), nullptr);
}

TEST(Derivation, RenumberPutsOwnersLast) {
    Nested n;
    n.d.renumberLines();
    EXPECT_EQ(n.display(), "1:A ⊃ (B ⊃ A) 2:P(x) ⊃ P(x) 3:P(y) 8:-->? 4:A 5:⊢ 6:B 7:A ⊃ B");
    EXPECT_EQ(n.d.lineCounter, 9);
    EXPECT_EQ(n.d.lineNumbered(8), n.owner);
}

TEST(Derivation, AtMostNineReferences) {
    DerivationFixture f;
    Justification j;
    for (int i = 0; i < kMaxReferences; ++i) EXPECT_TRUE(j.addReference(f.d.firstLine()));
    EXPECT_FALSE(j.addReference(f.d.firstLine()));
    EXPECT_EQ(j.referenceCount(), kMaxReferences);
}

}  // namespace
}  // namespace vtx::testing
