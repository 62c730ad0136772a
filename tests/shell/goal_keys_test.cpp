// The keys and the switch that take the cursor to the open goals: Ctrl+N and
// Ctrl+P (the next and the previous goal, entering and leaving
// subderivations as Ins and Del do, and recorded so), Tools/Follow Goal
// (after a backward rule, into the subderivation it opened; a view switch
// keeps the current line), line numbers typed while premises are chosen,
// and an opened derivation drawn with its first lines in view.
#include <gtest/gtest.h>

#include <filesystem>

#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/program_fixture.h"
#include "support/host_files.h"

namespace vtx {
namespace {

struct GoalKeys : test::ClaimedProgramFixture {
    // P(a), Q(a) ⊢ (R(a) ⊃ P(a)) ∧ (R(a) ⊃ Q(a)), recording.
    void problem() {
        startClaimed();
        derivation().setUpProblem({formula("P(a)"), formula("Q(a)")},
                                  formula("(R(a) ⊃ P(a)) ∧ (R(a) ⊃ Q(a))"));
        p.context().window.SetViewStyle(ViewStyle::Short);
        cycle("Left");
    }
    test::Rows rows(int first, int last, int width = 22) { return t.now().text({2, first, width, last}); }
    // The Full view from its first line, and the text of the current line.
    test::Rows fullView() {
        p.context().window.SetViewStyle(ViewStyle::Full);
        return rows(2, 10);
    }
    std::string current() { return t.now().text({2, 21, 22, 21})[0]; }
};

// ∧-introduction backward (F6) opens two subderivations: 5 with the goal 7,
// 1 with the goal 9.
TEST_F(GoalKeys, NextAndPreviousGoalEnterAndLeaveAndComeRound) {
    problem();
    cycle("F6 Enter");
    cycle("Ctrl+Home Left");
    EXPECT_EQ(rows(2, 6), (test::Rows{
                              "2    P(a)            ",
                              "3    Q(a)            ",
                              "5    -->?            ",
                              "1    -->?            ",
                              "4    (R(a) ⊃ P(a)) ∧ ",
                          }));
    cycle("Ctrl+N");
    EXPECT_EQ(p.context().session.engine.derivation.currentOwner()->number, 5);
    EXPECT_EQ(rows(2, 6), (test::Rows{
                              "2    P(a)            ",
                              "3    Q(a)            ",
                              "6    ⊢               ",
                              "7    R(a) ⊃ P(a)     ",
                              "                     ",
                          }));
    EXPECT_EQ(current(), "7    R(a) ⊃ P(a)     ") << "the goal is the current line, in the panel";
    cycle("Ctrl+N");
    EXPECT_EQ(p.context().session.engine.derivation.currentOwner()->number, 1);
    EXPECT_EQ(rows(4, 5), (test::Rows{"8    ⊢               ", "9    R(a) ⊃ Q(a)     "}));
    cycle("Ctrl+N");  // round the end: the first goal again
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 7);
    cycle("Ctrl+P");
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 9);
    EXPECT_TRUE(t.backend.tones().empty());

    // The moves are recorded as Ins and Del are: the protocol saved and
    // replayed makes the same derivation, with a rule applied after them.
    cycle("F2 Enter");  // ⊃-introduction in 1: Q(a) is premise 3
    const test::Rows built = fullView();
    cycle("Esc f v Enter");
    p.context().config.protocol = "protocol\\noname.prt";
    const std::string saved = test::hostFileBytes(work.path() / "protocol" / "noname.prt");
    EXPECT_NE(saved.find("I\r\n5\r\nD\r\nI\r\n1\r\nD\r\nI\r\n5\r\nD\r\nI\r\n1\r\nR\r\n1\r\n"), std::string::npos) << saved;
    cycle("Esc t o");  // a replay makes the moves from its records alone
    cycle("Esc f o y Enter Enter y");
    cycle("Enter");                // continuous, to the end
    t.backend.press("Enter");      // "КОНЕЦ протокола"
    while (p.context().session.flags.replaying) cycle("");
    EXPECT_EQ(fullView(), built);
}

TEST_F(GoalKeys, WithoutAnotherGoalTheKeysBeep) {
    problem();
    cycle("Ctrl+N");
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 4);
    EXPECT_TRUE(t.backend.tones().empty());
    cycle("Ctrl+N");
    cycle("Ctrl+P");
    EXPECT_EQ(t.backend.tones().size(), 2u) << "the one goal is where the cursor is";
    EXPECT_EQ(p.context().session.engine.derivation.currentOwner(), &p.context().session.engine.derivation.derivationRoot);
}

TEST_F(GoalKeys, FollowGoalEntersTheSubderivationTheRuleOpened) {
    problem();
    EXPECT_FALSE(p.context().session.switches.followGoal) << "off when no configuration says otherwise";
    cycle("Esc t o");
    EXPECT_TRUE(p.context().session.switches.followGoal);
    t.backend.press("Esc t");
    t.backend.snapshot();
    t.backend.press("Esc Esc");
    p.commandCycle();
    EXPECT_EQ(t.backend.snapshots().at(0).text({47, 10, 66, 10})[0], "│√Follow Goal      │");

    cycle("F6 Enter");
    EXPECT_EQ(p.context().session.engine.derivation.currentOwner()->number, 5);
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 7);
    // A rule whose subderivation closes at once (R(a) ⊢ P(a): P(a) is
    // premise 2) leaves the cursor where the rule left it.
    cycle("F2 Enter");
    EXPECT_EQ(p.context().session.engine.derivation.currentOwner()->number, 5);
    cycle("Ctrl+N");
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 9);

    // Saved with the preferences while on; off, a configuration that never
    // held it is written as before.
    cycle("Esc t c");
    const std::string config = test::hostFileBytes(work.path() / "veritrax.cfg");
    EXPECT_NE(config.find("Follow Goal=Yes"), std::string::npos) << config;
    cycle("Esc t o");
    cycle("Esc t c");
    EXPECT_EQ(test::hostFileBytes(work.path() / "veritrax.cfg").find("Follow Goal"), std::string::npos);
}

TEST_F(GoalKeys, OnlyWithFollowGoalDoesAViewSwitchKeepTheCurrentLine) {
    problem();
    cycle("F6 Enter");
    cycle("Ctrl+N");
    cycle("Ctrl+F");
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 2) << "the view starts at its first line";
    cycle("Esc t o");
    cycle("Ctrl+N");
    ASSERT_EQ(p.context().session.engine.derivation.currentLine()->number, 7);
    cycle("Ctrl+S");
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 7);
    EXPECT_EQ(current(), "7    R(a) ⊃ P(a)     ");
    cycle("Ctrl+G");  // no goals in the Graph view: the gap above it
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 6);
    cycle("Esc v f");
    EXPECT_EQ(p.context().session.engine.derivation.currentLine()->number, 6);
}

// Twelve premises; modus ponens takes line 12 and line 13, chosen by number.
TEST_F(GoalKeys, PremisesAreChosenByTheirLineNumbers) {
    start();
    t.backend.setEndThrows(true);
    std::vector<FormulaTree> premises;
    for (int i = 0; i < 10; ++i) premises.push_back(formula(("P(x" + std::to_string(i) + ")").c_str()));
    premises.push_back(formula("P(a)"));
    premises.push_back(formula("P(a) ⊃ Q(a)"));
    derivation().setUpProblem(premises, formula("Q(a)"));
    p.context().window.SetViewStyle(ViewStyle::Short);
    cycle("Left");
    // After a pause a digit begins a new number.
    t.backend.press("F3 1");
    t.backend.pause();
    t.backend.press("3");
    t.backend.snapshot();
    cycle("Esc");
    // 12, and Enter: only the number ends.
    t.backend.press("F3 1 2");
    t.backend.snapshot();
    t.backend.press("Enter");  // ends the number; it does not confirm
    t.backend.snapshot();
    t.backend.press("Space 1 3 Space 9 9 0");
    t.backend.snapshot();
    t.backend.press("Enter");
    p.commandCycle();
    EXPECT_EQ(t.backend.snapshots().at(0).text({2, 21, 22, 21})[0], "3    P(x1)           ");
    EXPECT_EQ(t.backend.snapshots().at(1).text({2, 21, 22, 21})[0], "12   P(a)            ");
    EXPECT_EQ(t.backend.snapshots().at(2).text({2, 21, 22, 21})[0], "12   P(a)            ");
    // 9 went to line 9; 99 begins no line, so the second 9 began a number
    // of its own; 90 and 0 begin none: a beep, and the cursor stays.
    EXPECT_EQ(t.backend.snapshots().at(3).text({2, 21, 22, 21})[0], "9    P(x7)           ");
    EXPECT_EQ(t.backend.tones().size(), 1u);
    EXPECT_TRUE(p.context().session.flags.derivationComplete);
    const DerivationLine* goal = derivation().derivationRoot.lastChild;
    EXPECT_EQ(goal->justification.refs[0]->number, 12);
    EXPECT_EQ(goal->justification.refs[1]->number, 13);
}

TEST_F(GoalKeys, AnOpenedDerivationShowsItsPremisesAndItsGap) {
    start();
    t.backend.setEndThrows(true);
    ASSERT_TRUE(p.claimWorkingFiles());
    derivation().setUpProblem({formula("P(x0)"), formula("P(x1)"), formula("P(x2)")}, formula("Q(a)"));
    p.context().window.SetViewStyle(ViewStyle::Short);
    cycle("Left");
    cycle("Esc f v Enter");
    // The current file's folder (logd\) holds no derivation: Open offers
    // the folder Save as wrote to.
    t.backend.press("Esc f o y");
    t.backend.snapshot();
    cycle("Esc");
    EXPECT_EQ(t.backend.snapshots().back().text({10, 11, 29, 11})[0], "│protocol\\*.prt     ");
    const test::Rows start{
        "2    P(x0)           ",
        "3    P(x1)           ",
        "4    P(x2)           ",
        "1    ⊢               ",
        "5    Q(a)            ",
    };
    for (const char* protocol : {"n", "y"}) {
        cycle(("Esc f o y Enter Enter " + std::string(protocol)).c_str());
        EXPECT_EQ(rows(2, 6), start) << protocol;
    }
}

}  // namespace
}  // namespace vtx
