// Finished work is recognised however a goal is closed: by identity, by a
// forward result, or by a backward rule without conclusion groups. Owners
// of finished subderivations become "-->+", the alternatives a finished one
// makes unnecessary go with their references, up to the root.
#include "engine/scripted_derivation.h"
#include "shell/derivation_check.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

// The owner lines in display order as "number:marker".
std::string owners(Derivation& d) {
    std::string s;
    for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l))
        if (l->ownsSubderivation()) s += (s.empty() ? "" : " ") + std::to_string(l->number) + ":" +
                                         std::string(l->formula->name->text.view());
    return s;
}

TEST_F(NecScenario, FirstAlternativeClosedAtOnce) {
    problem({"P(a)"}, "P(a) ∨ Q(a)");
    apply(OrIBack);
    EXPECT_TRUE(finished()) << dump();
    EXPECT_EQ(dump(), "2 P(a) [premise]\n4 -->+\n  6 P(a) [equ 2]\n3 P(a) ∨ Q(a) [OrI 4]\n");
}

TEST_F(NecScenario, AlternativeClosedByARuleWithoutConclusions) {
    // ∨-introduction backward, then the second alternative is closed by
    // ⊥-elimination or by the excluded middle.
    struct Case {
        const char* premise;
        const char* goal;
        int rule;
    };
    const Case cases[] = {{"⊥", "P(a) ∨ Q(a)", FalseE}, {"Q(a)", "P(a) ∨ (R(a) ∨ ¬R(a))", Tertium}};
    test::forEachCase(cases, &Case::goal, [&](const Case& c) {
        problem({c.premise}, c.goal);
        apply(OrIBack);
        enter(1);
        apply(c.rule, c.rule == FalseE ? std::vector<int>{2} : std::vector<int>{});
        EXPECT_TRUE(finished()) << dump();
        EXPECT_EQ(owners(d), "1:-->+") << dump();
        EXPECT_EQ(d.lineNumbered(3)->justification.referenceCount(), 1) << dump();
    });
}

TEST_F(NecScenario, OwnersMarkedAsSoonAsTheirGoalsAreClosed) {
    // As in the Graph view, the second subderivation is entered straight
    // from the first, without leaving it.
    problem({"⊥"}, "P(a) ∧ Q(a)");
    apply(AndIBack);
    enter(4);
    apply(FalseE, {2});
    EXPECT_EQ(owners(d), "4:-->+ 1:-->?") << dump();
    EXPECT_FALSE(flags.derivationComplete);
    enter(1);
    apply(FalseE, {2});
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(NecScenario, OpenAlternativesAndGoalsStayOpen) {
    problem({}, "P(a) ∨ Q(a)");
    apply(OrIBack);
    EXPECT_EQ(owners(d), "3:-->! 1:-->!") << dump();
    EXPECT_FALSE(flags.derivationComplete);

    problem({"P(a)"}, "P(a) ∧ Q(a)");
    apply(AndIBack);
    EXPECT_EQ(owners(d), "4:-->+ 1:-->?") << dump();
    EXPECT_FALSE(flags.derivationComplete);
    EXPECT_EQ(d.derivationRoot.formula, &fc.symbols.queryMarkerNode);
}

TEST_F(NecScenario, ForwardResultFinishesANestedAlternative) {
    // With Generalization the result goes to the top level and closes the
    // goal of the other alternative: the one worked in is dropped, and the
    // work goes on in the list around it.
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "R(a) ∨ Q(a)");
    apply(OrIBack);
    enter(5);
    ASSERT_EQ(d.currentOwner()->firstChild->next->formula->name->text.view(), "R") << dump();
    switches.generalizeOn = true;
    apply(ImpE, {2, 3});
    EXPECT_TRUE(finished()) << dump();
    EXPECT_EQ(d.currentOwner(), &d.derivationRoot) << dump();
    EXPECT_TRUE(d.isLinked(d.currentLine())) << dump();
}

// Auto Minimize dissolves a subgoal's subderivation once ∨-introduction
// backward has opened its alternatives: they stand in the top list beside
// the other subgoal's owner. Finishing that subgoal proves neither
// alternative (⊢ (P ⊃ P) ∧ (Q ∨ R) does not hold); they stay, with the
// references of their goal Q ∨ R. Either of them then finishes the work;
// the other goes, and so does the reference to it.
TEST_F(NecScenario, ASubgoalProvedBesideDissolvedAlternativesLeavesThemOpen) {
    // The owner of the subgoal P ⊃ P is the given line.
    const auto prove = [this](const std::vector<const char*>& premises, int implication) {
        problem(premises, "(P ⊃ P) ∧ (Q ∨ R)");
        apply(AndIBack);
        enter(1);
        setAutoMinimize(true);
        apply(OrIBack);
        setAutoMinimize(false);
        enter(implication);
        apply(ImpI);
    };
    prove({}, 3);
    EXPECT_EQ(dump(), "3 -->+\n  4 -->+\n    15 P [assumption]\n  5 P ⊃ P [ImpI 4]\n8 -->!\n  9 ⊢\n  10 Q\n"
                      "6 -->!\n  11 ⊢\n  12 R\n7 Q ∨ R [OrI 8 6]\n2 (P ⊃ P) ∧ (Q ∨ R) [AndI 3 7]\n");
    EXPECT_FALSE(finished());
    EXPECT_EQ(test::derivationFault(d), "");

    prove({"R ∧ S"}, 4);
    ASSERT_EQ(owners(d), "4:-->+ 5:-->+ 9:-->! 7:-->!") << dump();
    EXPECT_FALSE(finished());
    enter(7);
    apply(AndE1, {2});
    EXPECT_TRUE(finished()) << dump();
    EXPECT_NE(dump().find("8 Q ∨ R [OrI 7]\n"), std::string::npos) << dump();
    EXPECT_EQ(test::derivationFault(d), "");
}

}  // namespace
}  // namespace vtx::testing
