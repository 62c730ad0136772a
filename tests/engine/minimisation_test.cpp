// Minimisation keeps what a needed line rests on and removes the rest, but
// only from finished lists; finished subderivations that open no assumption
// dissolve into their owner's list. Renumbering numbers ordinary lines
// before owner lines.
#include "engine/gap_counts.h"
#include "engine/scripted_derivation.h"

namespace vtx::testing {
namespace {

class Minimisation : public NecScenario {
protected:
    // Counts, depths and owners as if every line had been made where it stands.
    void expectSound() {
        expectGapCounts(d);
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
            EXPECT_EQ(l->depth(), l->owner->depth() + 1) << l->number;
            for (DerivationLine* c = l->firstChild; c; c = c->next) EXPECT_EQ(c->owner, l) << c->number;
        }
    }
};

TEST_F(Minimisation, UnfinishedDerivationKeepsEveryLine) {
    problem({"P(a) ∧ Q(a)", "R(a)"}, "Q(a) ∧ P(a)");
    apply(AndE1, {2});
    apply(AndE2, {2});
    const std::string before = dump();
    minimiseCommand();
    EXPECT_EQ(dump(), before);
}

TEST_F(Minimisation, FinishedDerivationLosesWhatNothingRestsOn) {
    problem({"P(a) ∧ Q(a)", "R(a)"}, "Q(a)");
    apply(AndE1, {2});  // not used
    apply(AndE2, {2});  // closes the goal
    ASSERT_TRUE(finished()) << dump();
    minimiseCommand();
    EXPECT_EQ(dump(), "2 P(a) ∧ Q(a) [premise]\n4 Q(a) [AndE 2]\n");
    EXPECT_EQ(d.currentLine(), d.firstLine());
}

TEST_F(Minimisation, DerivedSubderivationDissolvesAndItsOwnersReferenceMoves) {
    problem({"∀x (P(x) ∧ Q(x))"}, "∀x P(x)");
    apply(AllI);
    enter(1);
    apply(AllETerm, {2}, {"x"});
    apply(AndE1, {6});
    ASSERT_TRUE(finished()) << dump();
    minimiseCommand();
    EXPECT_EQ(dump(),
              "2 ∀ x (P(x) ∧ Q(x)) [premise]\n"
              "6 P(x) ∧ Q(x) [AllE 2]\n"
              "5 P(x) [AndE 6]\n"
              "3 ∀ x P(x) [AllI 5]\n");
    EXPECT_EQ(d.currentOwner(), &d.derivationRoot);
    for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) EXPECT_EQ(l->owner, &d.derivationRoot);
    expectSound();

    // Ordinary lines first, then owner lines; here there are none left.
    d.renumberLines();
    EXPECT_EQ(dump(),
              "1 ∀ x (P(x) ∧ Q(x)) [premise]\n"
              "2 P(x) ∧ Q(x) [AllE 1]\n"
              "3 P(x) [AndE 2]\n"
              "4 ∀ x P(x) [AllI 3]\n");
    EXPECT_EQ(d.lineCounter, 5);
}

TEST_F(Minimisation, AssumptionsKeepTheirSubderivation) {
    problem({}, "P(a) ⊃ P(a) ∨ Q(a)");
    apply(ImpI);
    enter(1);
    apply(AndI, {5, 5});  // not used
    apply(OrI1, {5}, {"Q(a)"});
    ASSERT_TRUE(finished()) << dump();
    minimiseCommand();
    EXPECT_EQ(dump(),
              "1 -->+\n"
              "  5 P(a) [assumption]\n"
              "  4 P(a) ∨ Q(a) [OrI 5]\n"
              "2 P(a) ⊃ P(a) ∨ Q(a) [ImpI 1]\n");
    d.renumberLines();
    EXPECT_EQ(dump(),
              "4 -->+\n"
              "  1 P(a) [assumption]\n"
              "  2 P(a) ∨ Q(a) [OrI 1]\n"
              "3 P(a) ⊃ P(a) ∨ Q(a) [ImpI 4]\n");
}

TEST_F(Minimisation, AutoMinimizeTakesTheCurrentSubderivationOnly) {
    problem({"P(a) ∧ Q(a)", "R(a)"}, "Q(a) ∧ P(a)");
    apply(AndIBack);
    enter(5);
    apply(AndE1, {2});  // not used
    apply(AndE2, {2});
    setAutoMinimize(true);
    enter(1);
    apply(AndE2, {2});  // not used
    apply(AndE1, {2});
    ASSERT_TRUE(finished()) << dump();
    // The finished first subderivation and the top level are as they were.
    EXPECT_EQ(dump(),
              "2 P(a) ∧ Q(a) [premise]\n"
              "3 R(a) [premise]\n"
              "5 -->+\n"
              "  10 P(a) [AndE 2]\n"
              "  7 Q(a) [AndE 2]\n"
              "9 P(a) [AndE 2]\n"
              "4 Q(a) ∧ P(a) [AndI 5 9]\n");
    EXPECT_EQ(d.currentOwner(), &d.derivationRoot);
    EXPECT_EQ(d.currentLine(), d.lineNumbered(9));

    // Minimize then takes the rest.
    minimiseCommand();
    EXPECT_EQ(dump(),
              "2 P(a) ∧ Q(a) [premise]\n"
              "7 Q(a) [AndE 2]\n"
              "9 P(a) [AndE 2]\n"
              "4 Q(a) ∧ P(a) [AndI 7 9]\n");
}

TEST_F(Minimisation, DissolvedWhileItsSubderivationsAreOpen) {
    // With Auto Minimize, ∀-introduction backward and then ∧-introduction
    // backward inside leave no line but the two owners and the goal: the
    // subderivation of ∀ goes, its open subderivations stay and are worked on.
    problem({"∀x P(x)", "∀x Q(x)"}, "∀x (P(x) ∧ Q(x))");
    apply(AllI);
    enter(1);
    setAutoMinimize(true);
    apply(AndIBack);
    expectSound();
    EXPECT_EQ(d.currentOwner(), &d.derivationRoot) << dump();
    EXPECT_EQ(dump(),
              "2 ∀ x P(x) [premise]\n"
              "3 ∀ x Q(x) [premise]\n"
              "7 -->?\n"
              "  8 ⊢\n"
              "  9 P(x)\n"
              "5 -->?\n"
              "  10 ⊢\n"
              "  11 Q(x)\n"
              "6 P(x) ∧ Q(x) [AndI 7 5]\n"
              "4 ∀ x (P(x) ∧ Q(x)) [AllI 6]\n");
    enter(7);
    apply(AllETerm, {2}, {"x"});
    enter(5);
    apply(AllETerm, {3}, {"x"});
    expectSound();
    EXPECT_TRUE(finished()) << dump();
    EXPECT_EQ(dump(),
              "2 ∀ x P(x) [premise]\n"
              "3 ∀ x Q(x) [premise]\n"
              "9 P(x) [AllE 2]\n"
              "11 Q(x) [AllE 3]\n"
              "6 P(x) ∧ Q(x) [AndI 9 11]\n"
              "4 ∀ x (P(x) ∧ Q(x)) [AllI 6]\n");
}

class AxiomMinimisation : public ScriptedDerivation {
protected:
    AxiomMinimisation() : ScriptedDerivation(std::string(VTX_FIXTURES) + "/engine/implication.vtx") {}
};

TEST_F(AxiomMinimisation, UnusedPremiseGoesAxiomsStay) {
    problem({"C", "A"}, "B ⊃ A", true);
    apply(1, {4, 1});
    ASSERT_TRUE(finished()) << dump();
    minimiseCommand();
    EXPECT_EQ(dump(), "1 A ⊃ (B ⊃ A) [axiom]\n4 A [premise]\n5 B ⊃ A [MP 4 1]\n");
    d.renumberLines();
    EXPECT_EQ(d.firstLine()->number, 1);
}

// An axiom no line rests on is part of the logic, not of the proof: it stays
// while the unused premise goes.
class UnusedAxiomMinimisation : public ScriptedDerivation {
protected:
    UnusedAxiomMinimisation() : ScriptedDerivation(std::string(VTX_FIXTURES) + "/engine/two_axioms.vtx") {}
};

TEST_F(UnusedAxiomMinimisation, AnAxiomNothingRestsOnStays) {
    problem({"C", "A"}, "B ⊃ A", true);
    apply(1, {5, 1});
    ASSERT_TRUE(finished()) << dump();
    minimiseCommand();
    EXPECT_EQ(dump(),
              "1 A ⊃ (B ⊃ A) [axiom]\n"
              "2 (A ⊃ (B ⊃ C)) ⊃ ((A ⊃ B) ⊃ (A ⊃ C)) [axiom]\n"
              "5 A [premise]\n"
              "6 B ⊃ A [MP 5 1]\n");
}

}  // namespace
}  // namespace vtx::testing
