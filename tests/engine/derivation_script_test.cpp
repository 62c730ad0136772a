// The script runner itself: a script that goes through ends without a
// failure; every way a step can be refused names the step and the reason,
// and a script that stops short of a complete derivation fails at its end.
#include "engine/derivation_script.h"
#include "support/test_case.h"

#include <gtest/gtest.h>

namespace vtx::testing {
namespace {

class DerivationScriptRun : public ::testing::Test {
protected:
    NecLogic logic{std::string(VTX_BINARY_DIR) + "/install"};

    ScriptOutcome run(const std::string& text) {
        DerivationScript script;
        std::string error;
        EXPECT_TRUE(parseScript(text, script, error)) << error;
        return replayScript(logic, script);
    }
};

TEST_F(DerivationScriptRun, CompleteDerivation) {
    ScriptOutcome o = run(
        "# modus ponens under an assumption\n"
        "premise P ⊃ Q\n"
        "goal P ⊃ Q ∨ R\n"
        "apply ImpI\n"
        "enter 1\n"
        "  apply 2 | 6 2\n"
        "  apply OrI1 | 7 | R\n"
        "leave\n");
    EXPECT_EQ(o.failure, "") << o.derivation;
    EXPECT_EQ(o.ruleSteps, 3);
    EXPECT_EQ(o.moves, 2);
    EXPECT_EQ(o.derivation,
              "2 P ⊃ Q [premise]\n1 -->+\n  6 P [assumption]\n  7 Q [ImpE 6 2]\n  5 Q ∨ R [OrI 7]\n"
              "3 P ⊃ Q ∨ R [ImpI 1]\n");
}

TEST_F(DerivationScriptRun, RefusedStepsAreNamed) {
    const std::string problem = "premise P\npremise P ⊃ Q\ngoal Q ∨ R\n";
    struct Case {
        std::string steps;
        std::string failure;
    };
    const Case cases[] = {
        {"apply ImpE | 3 3",
         "step 1 (line 4: apply ImpE | 3 3) refused: line 3 does not fit premise 2"},
        {"apply ImpE | 2", "step 1 (line 4: apply ImpE | 2) refused: the rule takes 2 premises"},
        {"apply ImpE | 2 9", "step 1 (line 4: apply ImpE | 2 9) refused: there is no line 9"},
        {"apply ImpI", "step 1 (line 4: apply ImpI) refused: error 17 \"Правило вывода неприменимо\""},
        {"apply OrI1 | 2", "step 1 (line 4: apply OrI1 | 2) refused: it asks more values than the step gives"},
        {"apply OrI1 | 2 | Q | R", "step 1 (line 4: apply OrI1 | 2 | Q | R) refused: values left unused"},
        {"apply OrI1 | 2 | Q ∨", "step 1 (line 4: apply OrI1 | 2 | Q ∨) refused: error 9 \""},
        {"apply Magic", "step 1 (line 4: apply Magic) refused: the logic has no rule Magic"},
        {"enter 2", "step 1 (line 4: enter 2) refused: line 2 owns no subderivation"},
        {"leave", "step 1 (line 4: leave) refused: already at the top level"},
        {"apply OrI back\nenter 1\napply ImpE | 2 7",
         "step 3 (line 6: apply ImpE | 2 7) refused: line 7 is out of reach here"},
        {"apply OrI back\nenter 5\napply ImpE | 2 3\napply ImpE | 2 3",
         "step 4 (line 7: apply ImpE | 2 3) refused: the current subderivation has no open goal"},
        {"apply ImpE | 2 3 2", "step 1 (line 4: apply ImpE | 2 3 2) refused: the rule takes 2 premises"},
        {"apply AndE1 | 2", "step 1 (line 4: apply AndE1 | 2) refused: line 2 does not fit premise 1"},
        {"apply ImpE | 2 3", "the derivation is not complete at the end"},
    };
    test::forEachCase(cases, &Case::steps, [&](const Case& c) {
        ScriptOutcome o = run(problem + c.steps + "\n");
        EXPECT_EQ(o.failure.substr(0, c.failure.size()), c.failure) << o.failure << "\n" << o.derivation;
        EXPECT_FALSE(o.derivation.empty());
    });
}

TEST_F(DerivationScriptRun, MalformedScripts) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"premise P\n", "no goal"},
        {"apply ImpI\n", "line 1: a step before the goal: apply ImpI"},
        {"goal P\n\n# note\nprove it\n", "line 4: unknown word: prove it"},
        {"goal P\npremise Q\n", "line 2: premises come before the goal: premise Q"},
        {"goal P\napply ImpE | 2 x\n", "line 2: premise lines are numbers: apply ImpE | 2 x"},
        {"goal P\napply OrI1 | 2 | | R\n", "line 2: an empty value: apply OrI1 | 2 | | R"},
        {"goal P\nenter\n", "line 2: enter takes one line number: enter"},
        {"goal P\nchoose 1\n", "line 2: choose belongs to an apply before it: choose 1"},
        {"goal P\napply ImpI\nleave\nglobal T1 | a\n", "line 4: global belongs to an apply before it: global T1 | a"},
        {"goal P\napply EqSubst\nchoose a\n", "line 3: occurrences are numbers: choose a"},
        {"goal P\napply Subst\nglobal T1\n", "line 3: global takes NAME | VALUE: global T1"},
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        DerivationScript script;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, script, error)) << c.text;
        EXPECT_EQ(error, c.error);
    });
}

// The lists a step answers: the values of a global substitution typed by
// name, and the occurrences an equality replaces.
TEST(DerivationScriptLists, GlobalValuesAndOccurrenceChoices) {
    const std::string tree = std::string(VTX_BINARY_DIR) + "/install";
    struct Case {
        const char* logic;
        std::string text;
        std::string failure;  // the start of it; empty for a complete derivation
    };
    const std::string allE = "premise ∀x P(x)\ngoal P(a)\napply AllE | 2\n";
    const std::string eq = "premise a = b\ngoal b = a\napply Refl | | a\n";
    const Case cases[] = {
        {"nec.vtx", allE + "apply Subst\nglobal T1 | a\n", ""},
        {"nec.vtx", allE + "apply Subst\nglobal T1 | b\n", "the derivation is not complete at the end"},
        {"nec.vtx", allE + "apply Subst\n", "step 2 (line 4: apply Subst) refused: "},
        {"nec.vtx", allE + "apply ImpI\nglobal T1 | a\n", "step 2 (line 4: apply ImpI; global T1 | a) refused: "},
        {"eq.vtx", eq + "apply EqSubst | 2 4\nchoose 1\n", ""},
        {"eq.vtx", eq + "apply EqSubst | 2 4\nchoose 2\n", "the derivation is not complete at the end"},
        {"eq.vtx", eq + "apply EqSubst | 2 4\nchoose\n", "the derivation is not complete at the end"},
        {"eq.vtx", eq + "apply EqSubst | 2 4\n", "step 2 (line 4: apply EqSubst | 2 4) refused: "},
        {"eq.vtx", eq + "apply EqSubst | 2 4\nchoose 1\nchoose 1\n",
         "step 2 (line 4: apply EqSubst | 2 4; choose 1; choose 1) refused: occurrence choices left unused"},
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        NecLogic logic(tree, c.logic);
        DerivationScript script;
        std::string error;
        ASSERT_TRUE(parseScript(c.text, script, error)) << error;
        ScriptOutcome o = replayScript(logic, script);
        EXPECT_EQ(o.failure.substr(0, c.failure.size()), c.failure) << o.failure << "\n" << o.derivation;
        if (c.failure.empty()) {
            EXPECT_EQ(o.failure, "") << o.derivation;
        }
    });
}

}  // namespace
}  // namespace vtx::testing
