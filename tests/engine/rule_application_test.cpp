// Real derivations in the default logic, driven by a script in place of the
// person at the screen: premises chosen by line number, values typed as text.
#include "engine/rule_application.h"

#include <gtest/gtest.h>


#include "engine/gap_counts.h"
#include "engine/nec_logic.h"
#include "engine/scripted_dialogue.h"
#include "formula/example_logic.h"

namespace vtx::testing {
namespace {

// Rule numbers of nec.vtx.
enum Rule {
    ImpI = 1, ImpE = 2, ImpEBack = 3, AndI = 4, AndIBack = 5, AndE1 = 6, AndE2 = 7, OrI1 = 8, OrI2 = 9, OrIBack = 10,
    OrE = 11, NotI = 12, NotE = 13, Reductio = 14, FalseE = 15, EquivI = 16, EquivE1 = 17, EquivE2 = 18, AllE = 19,
    AllETerm = 20, AllI = 21, AllIForward = 22, ExI = 23, ExITerm = 24, ExE = 25, Tertium = 26,
};

class NecDerivation : public ::testing::Test, public NecLogic {
protected:
    NecDerivation() : NecLogic(std::string(VTX_BINARY_DIR) + "/install") {}

    ScriptedDialogue script{fc};
    // The errors an application stopped on and the answers' parse errors.
    std::vector<int> shown;

    void SetUp() override {
        ASSERT_TRUE(report.fileFound);
        ASSERT_TRUE(report.rules.empty());
    }

    // Applies a rule with these lines as its premises and these answers to
    // the substitution prompt.
    void apply(int rule, std::vector<int> premiseLines = {}, std::vector<std::string> answers = {}) {
        RuleOutcome outcome = applyScripted(*this, script, rule, premiseLines, answers, shown);
        EXPECT_FALSE(outcome.applied && outcome.stopped);
    }

    void enter(int line) {
        d.setCurrent(d.lineNumbered(line));
        ASSERT_TRUE(d.enterSubderivation()) << line;
    }
    void leave() { ASSERT_TRUE(d.leaveSubderivation()); }

    // The derivation as "number formula [justification refs]" lines, with
    // subderivations indented; the gap counts checked on the way.
    std::string dump() {
        expectGapCounts(d);
        return derivationText(fc, d);
    }

    bool finished() {
        expectGapCounts(d);
        return flags.derivationComplete && !d.nextGap(&d.derivationRoot) && !d.hasGap();
    }
};

TEST_F(NecDerivation, ModusPonensChain) {
    problem({"P(a)", "P(a) ⊃ Q(a)", "Q(a) ⊃ R(a)"}, "R(a)");
    EXPECT_EQ(dump(), "2 P(a) [premise]\n3 P(a) ⊃ Q(a) [premise]\n4 Q(a) ⊃ R(a) [premise]\n1 ⊢\n5 R(a)\n");
    apply(ImpE, {2, 3});
    EXPECT_FALSE(flags.derivationComplete);
    apply(ImpE, {6, 4});
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(),
              "2 P(a) [premise]\n3 P(a) ⊃ Q(a) [premise]\n4 Q(a) ⊃ R(a) [premise]\n6 Q(a) [ImpE 2 3]\n"
              "5 R(a) [ImpE 6 4]\n");
    EXPECT_EQ(d.derivationRoot.formula, &fc.symbols.plusMarkerNode);
}

TEST_F(NecDerivation, ImplicationIntroductionOpensASubderivation) {
    problem({"Q(a)"}, "P(a) ⊃ Q(a)");
    apply(ImpI);
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "2 Q(a) [premise]\n1 -->+\n  6 P(a) [assumption]\n  5 Q(a) [equ 2]\n3 P(a) ⊃ Q(a) [ImpI 1]\n");

    problem({}, "P(a) ⊃ P(a)");
    apply(ImpI);
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "1 -->+\n  5 P(a) [assumption]\n2 P(a) ⊃ P(a) [ImpI 1]\n");
}

TEST_F(NecDerivation, DisjunctionEliminationWithTwoSubderivations) {
    problem({"P(a) ∨ Q(a)"}, "Q(a) ∨ P(a)");
    apply(OrE, {2});
    EXPECT_FALSE(flags.derivationComplete);
    EXPECT_EQ(dump(),
              "2 P(a) ∨ Q(a) [premise]\n4 -->?\n  7 P(a) [assumption]\n  5 ⊢\n  6 Q(a) ∨ P(a)\n"
              "1 -->?\n  10 Q(a) [assumption]\n  8 ⊢\n  9 Q(a) ∨ P(a)\n3 Q(a) ∨ P(a) [OrE 2 4 1]\n");
    enter(4);
    apply(OrI2, {7}, {"Q(a)"});
    EXPECT_EQ(script.prompts.back(), "Введите формулу           для подстановки вместо  A");
    leave();
    enter(1);
    apply(OrI1, {10}, {"P(a)"});
    leave();
    EXPECT_TRUE(finished());
    EXPECT_EQ(d.lineNumbered(4)->formula, &fc.symbols.plusMarkerNode);
}

TEST_F(NecDerivation, UnusedAlternativeDisappears) {
    problem({"Q(a)"}, "P(a) ∨ Q(a)");
    apply(OrIBack);
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "2 Q(a) [premise]\n1 -->+\n  8 Q(a) [equ 2]\n3 P(a) ∨ Q(a) [OrI 1]\n");
}

TEST_F(NecDerivation, Reductio) {
    problem({"¬ ¬ P(a)"}, "P(a)");
    apply(Reductio);
    enter(1);
    apply(NotE, {6, 2});
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "2 ¬ ¬ P(a) [premise]\n1 -->+\n  6 ¬ P(a) [assumption]\n  5 ⊥ [NotE 6 2]\n3 P(a) [RAA 1]\n");
}

TEST_F(NecDerivation, UniversalIntroductionNeedsAFreshVariable) {
    problem({"P(x)"}, "∀ x P(x)");
    apply(AllI);
    EXPECT_EQ(shown, std::vector<int>{err::FreeVariableVaried});
    EXPECT_EQ(d.firstLine()->next->gap(), 1);  // nothing changed

    problem({"∀ y P(y)"}, "∀ x P(x)");
    apply(AllI);
    EXPECT_TRUE(shown.empty());
    enter(1);
    apply(AllETerm, {2}, {"", "x"});  // an empty answer asks again
    EXPECT_EQ(script.prompts.size(), 2u);
    EXPECT_EQ(script.prompts.back(), "Введите терм              для подстановки вместо  t");
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "2 ∀ y P(y) [premise]\n1 -->+\n  5 P(x) [AllE 2]\n3 ∀ x P(x) [AllI 1]\n");
}

TEST_F(NecDerivation, ExistentialElimination) {
    problem({"∃ x P(x)"}, "∃ y P(y)");
    apply(ExE, {2});
    EXPECT_TRUE(shown.empty());
    enter(1);
    apply(ExITerm, {}, {"x"});
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "2 ∃ x P(x) [premise]\n1 -->+\n  6 P(x) [assumption]\n  4 -->+\n    8 P(x) [equ 6]\n"
                      "  5 ∃ y P(y) [ExI 4]\n3 ∃ y P(y) [ExE 2 1]\n");
}

TEST_F(NecDerivation, NonFreeConditionIsChecked) {
    problem({"∃ x P(x)"}, "P(x)");
    apply(ExE, {2});
    EXPECT_EQ(shown, std::vector<int>{err::IllegalFreeVariable});
    problem({"∃ y P(y)"}, "P(y)");
    apply(ExE, {2});
    EXPECT_EQ(shown, std::vector<int>{err::IllegalFreeVariable});
}

TEST_F(NecDerivation, UniversalEliminationWithATemporaryVariable) {
    problem({"∀ x P(x)"}, "P(a)");
    apply(AllE, {2});
    EXPECT_EQ(dump(), "2 ∀ x P(x) [premise]\n4 P(T1) [AllE 2]\n1 ⊢\n3 P(a)\n");
}

TEST_F(NecDerivation, GeneralizationPlacesTheLineInTheOuterList) {
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "R(a) ⊃ Q(a)");
    apply(ImpI);
    enter(1);
    switches.generalizeOn = true;
    apply(ImpE, {2, 3});
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "2 P(a) [premise]\n3 P(a) ⊃ Q(a) [premise]\n8 Q(a) [ImpE 2 3]\n1 -->+\n  7 R(a) [assumption]\n"
                      "  6 Q(a) [ImpE 2 3]\n4 R(a) ⊃ Q(a) [ImpI 1]\n");
}

// A result without premises goes to the head of the top level, before the
// owner of the subderivation worked in, where that subderivation sees it;
// the goal it equals there is closed.
TEST_F(NecDerivation, GeneralizationPutsAResultWithoutPremisesBeforeTheFirstOwner) {
    problem({}, "Q(a) ⊃ (P(a) ∨ ¬ P(a))");
    apply(ImpI);
    enter(1);
    switches.generalizeOn = true;
    apply(30, {}, {"P(a)"});
    EXPECT_EQ(dump(), "6 P(a) ∨ ¬ P(a) [TND]\n1 -->+\n  5 Q(a) [assumption]\n  4 P(a) ∨ ¬ P(a) [TND]\n"
                      "2 Q(a) ⊃ (P(a) ∨ ¬ P(a)) [ImpI 1]\n");
    EXPECT_TRUE(finished());
    EXPECT_TRUE(d.lineNumbered(6)->reachable());
}

TEST_F(NecDerivation, ChoicesThatCannotBePremises) {
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a)");
    // The gap and the goal are never premises; Right stops at the first premise without a line.
    script.actions = {PremiseAction::choose(d.lineNumbered(1)), PremiseAction::choose(d.lineNumbered(4)),
                      PremiseAction::next(), PremiseAction::confirm(), PremiseAction::cancel()};
    applyRule(ImpE, script);
    EXPECT_EQ(rules.selection.matched, 0);
    EXPECT_EQ(rules.selection.k, 1);
    EXPECT_FALSE(flags.derivationComplete);
    // A premise chosen again forgets the bindings of the later ones.
    script.actions = {PremiseAction::choose(d.lineNumbered(2)), PremiseAction::choose(d.lineNumbered(3)),
                      PremiseAction::previous(), PremiseAction::choose(d.lineNumbered(3)), PremiseAction::cancel()};
    applyRule(ImpE, script);
    EXPECT_EQ(rules.selection.matched, 1);
    ASSERT_EQ(fc.bindings.count(), 1);  // A again; B is gone
    EXPECT_EQ(fc.bindings[1].value, d.lineNumbered(3)->formula);
    // A premise that no longer matches leaves no premise matched.
    script.actions = {PremiseAction::choose(d.lineNumbered(3)), PremiseAction::choose(d.lineNumbered(2)),
                      PremiseAction::cancel()};
    applyRule(ImpEBack, script);
    EXPECT_EQ(rules.selection.matched, 0);
    EXPECT_EQ(d.lineNumbered(1)->gap(), 1);
}

TEST_F(NecDerivation, BackwardRuleWhoseGoalDoesNotFit) {
    problem({}, "P(a)");
    apply(ImpI);
    EXPECT_EQ(shown, std::vector<int>{err::RuleNotApplicable});
}

TEST_F(NecDerivation, TertiumClosesTheGoalOutright) {
    problem({}, "P(a) ∨ ¬ P(a)");
    apply(Tertium);
    EXPECT_TRUE(finished());
    EXPECT_EQ(d.currentLine(), d.lineNumbered(2));
}

TEST_F(NecDerivation, FilterTest) {
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a)");
    d.setCurrent(d.lineNumbered(2));
    EXPECT_TRUE(rules.ruleApplicable(ImpE));
    EXPECT_FALSE(rules.ruleApplicable(AndE1));
    EXPECT_FALSE(rules.ruleApplicable(ImpI));      // the goal is no implication
    EXPECT_FALSE(rules.ruleApplicable(ImpEBack));  // its premise is an implication
    d.setCurrent(d.lineNumbered(3));
    EXPECT_TRUE(rules.ruleApplicable(ImpEBack));
}

// With Generalization the new line goes after the lowest premise, here an
// assumption of the outer of two nested subderivations, and closes the goal
// of the inner one.
TEST_F(NecDerivation, GeneralizationGoesToTheListOfTheLowestPremise) {
    problem({"R(a) ⊃ Q(a)"}, "R(a) ⊃ (R(b) ⊃ Q(a))");
    apply(ImpI);
    enter(1);
    apply(ImpI);
    enter(4);
    switches.generalizeOn = true;
    apply(ImpE, {6, 2});
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "2 R(a) ⊃ Q(a) [premise]\n1 -->+\n  6 R(a) [assumption]\n  10 Q(a) [ImpE 6 2]\n  4 -->+\n"
                      "    9 R(b) [assumption]\n    8 Q(a) [ImpE 6 2]\n  5 R(b) ⊃ Q(a) [ImpI 4]\n"
                      "3 R(a) ⊃ (R(b) ⊃ Q(a)) [ImpI 1]\n");
}

// Loading the logic again takes the derivation's lines back before the
// derivation is reset, and the rules are read into that memory: nothing of
// the derivation may write there any more.
TEST_F(NecDerivation, ALogicLoadedAgainKeepsItsRulesWhole) {
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a) ∨ R(a)");
    apply(OrIBack);
    enter(5);
    apply(ImpE, {2, 3});
    EXPECT_TRUE(finished());
    const std::string before = dump();
    FileSystem files(hostPlacesOfThisProcess());
    report = loadLogic(files, std::string(VTX_BINARY_DIR) + "/install/logd/nec.vtx");
    ASSERT_TRUE(report.rules.empty());
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a) ∨ R(a)");
    apply(OrIBack);
    enter(5);
    apply(ImpE, {2, 3});
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(before, "2 P(a) [premise]\n3 P(a) ⊃ Q(a) [premise]\n5 -->+\n  7 Q(a) [ImpE 2 3]\n"
                      "4 Q(a) ∨ R(a) [OrI 5]\n");
}

// A rule may call its lines "axiom" too; the walk back of Generalization
// stops at such a line as at the logic's axioms.
TEST_F(NecDerivation, GeneralizationStopsAtALineARuleJustifiesAxiom) {
    const int slot = 40;
    ASSERT_EQ(compileRule(fc, engine.rules, slot, utf8ToInternal("A ⇒ A ∧ A")), std::nullopt);
    engine.rules[slot]->anal = justification::axiom();
    engine.layers.afterAxioms = heap.mark();  // the rule stays with the logic
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "R(a) ⊃ Q(a)");
    apply(ImpI);
    enter(1);
    apply(slot, {7});
    switches.generalizeOn = true;
    apply(ImpE, {2, 3});
    EXPECT_TRUE(finished());
    EXPECT_EQ(dump(), "2 P(a) [premise]\n3 P(a) ⊃ Q(a) [premise]\n1 -->+\n  7 R(a) [assumption]\n"
                      "  8 R(a) ∧ R(a) [axiom 7]\n  6 Q(a) [ImpE 2 3]\n4 R(a) ⊃ Q(a) [ImpI 1]\n");
}

}  // namespace
}  // namespace vtx::testing
