// Step-by-step replay asks before a rule with Yes and No: Yes applies it,
// No passes it over and the replay goes on.
#include <gtest/gtest.h>

#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

struct StepQuestions : test::ProgramFixture {
    StepQuestions() : ProgramFixture(true) { test::folderWithProtocol(work); }

    FormulaTree formula(const char* text) {
        return parseFormula(p.context().session.fc, utf8ToInternal(text), p.context().session.fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula).value;
    }
    void cycle(const char* keys) {
        t.backend.press(keys);
        p.commandCycle();
    }
    // The problem, ∧-introduction backward applied, saved, opened again with
    // its protocol run step by step past its two switch records.
    void savedAndOpened() {
        start();
        t.backend.setEndThrows(true);
        ASSERT_TRUE(p.claimWorkingFiles());
        derivation().setUpProblem({formula("P(a)")}, formula("P(a) ∧ P(a)"));
        p.context().window.SetViewStyle(ViewStyle::Short);
        cycle("Left");
        cycle("F6 Enter");               // both halves close at once
        cycle("Enter Esc f v Enter");  // "Вывод завеpшен", then Save as
        cycle("Esc f o y Enter Enter y");
        cycle("Space Enter");
        cycle("Space Enter");
    }
    bool ruleApplied() { return derivation().derivationRoot.lastChild->prev->ownsSubderivation(); }
};

TEST_F(StepQuestions, TheRuleQuestionOffersYesAndNo) {
    savedAndOpened();
    t.backend.press("Space");
    t.backend.snapshot();
    cycle("n");
    bool shown = false;
    for (int r = 1; r <= 25; ++r)
        shown = shown || snapshotRow(0, r).find("│ Буду использовать правило AndI back │") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_NE(snapshotRow(0, 14).find(" Yes   No "), std::string::npos) << snapshotRow(0, 14);
    EXPECT_FALSE(ruleApplied()) << "No passes the rule over";
}

TEST_F(StepQuestions, YesAppliesTheRule) {
    savedAndOpened();
    cycle("Space y");
    EXPECT_TRUE(ruleApplied());
}

}  // namespace
}  // namespace vtx
