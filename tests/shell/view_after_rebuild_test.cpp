// Where the derivation window stands after the derivation was built anew:
// after a rule, and after Undo and Redo (whose replays draw nothing while
// they run), the current line is in view with the lines above it, however
// far up the window was scrolled before.
#include <gtest/gtest.h>

#include "shell/program_fixture.h"

namespace vtx {
namespace {

struct ViewAfterRebuild : test::ClaimedProgramFixture {
    // P(x0), P(x1), P(x2), P(a) ⊢ (R(a) ⊃ P(a)) ∧ (R(a) ⊃ P(x0)), recording.
    void problem() {
        startClaimed();
        derivation().setUpProblem({formula("P(x0)"), formula("P(x1)"), formula("P(x2)"), formula("P(a)")},
                                         formula("(R(a) ⊃ P(a)) ∧ (R(a) ⊃ P(x0))"));
        p.context().window.SetViewStyle(ViewStyle::Short);
        cycle("Left");
    }
    static test::Rows rows(const ScreenDump& screen) { return screen.text({2, 2, 22, 8}); }
    test::Rows rows() { return rows(t.now()); }
    // The line panel's first row: the current line.
    std::string current() { return t.now().text({2, 21, 22, 21})[0]; }
    void runReplay() {
        while (p.context().session.flags.replaying) runCycle();
    }
};

const test::Rows kPremises{
    "2    P(x0)           ",
    "3    P(x1)           ",
    "4    P(x2)           ",
    "5    P(a)            ",
};

test::Rows premisesAnd(std::initializer_list<const char*> below) {
    test::Rows rows = kPremises;
    rows.insert(rows.end(), below.begin(), below.end());
    return rows;
}

// ∧-introduction backward (F6) applied with the window at its first line.
TEST_F(ViewAfterRebuild, ARuleShowsTheLinesAboveTheCurrentLine) {
    problem();
    t.backend.press("Ctrl+Home");
    cycle("F6 Enter");
    EXPECT_EQ(rows(), premisesAnd({"7    -->?            ", "1    -->?            ", "6    (R(a) ⊃ P(a)) ∧ "}));
    EXPECT_EQ(current(), "1    -->?            ");
}

// The two goals closed by ⊃-introduction backward (F2), the last of them
// undone and redone, each time with the window scrolled to its first line.
TEST_F(ViewAfterRebuild, UndoAndRedoShowTheLinesAboveTheCurrentLine) {
    problem();
    cycle("F6 Enter");
    cycle("Ctrl+N");
    cycle("F2 Enter");
    cycle("Ctrl+N");
    cycle("F2 Enter");
    cycle("Enter Left");  // "Вывод завеpшен"
    ASSERT_FALSE(p.context().session.flags.derivationComplete);

    t.backend.press("Ctrl+Home Esc c u");
    runCycle();
    runReplay();
    EXPECT_EQ(rows(), premisesAnd({"10   -->+            ", "11   R(a) ⊃ P(x0)    ", "                     "}));
    EXPECT_EQ(current(), "10   -->+            ");

    // Redo completes the derivation again: the box stands over the
    // derivation drawn as the replay left it.
    t.backend.press("Ctrl+Home Esc c r");
    runCycle();
    while (p.context().session.flags.replaying && !p.context().session.flags.derivationComplete) runCycle();
    t.backend.snapshot();
    t.backend.press("Enter");
    runReplay();
    const test::Rows redone = premisesAnd({"8    -->+            ", "9    R(a) ⊃ P(a)     ", "                     "});
    EXPECT_EQ(rows(t.backend.snapshots().back()), redone);
    EXPECT_EQ(rows(), redone);
    EXPECT_EQ(current(), "8    -->+            ");
}

}  // namespace
}  // namespace vtx
