// What the program tells after commands whose outcome is easy to miss: a
// hot key of an empty rule slot, Remark after Undo (Redo must not throw the
// checkpoint away), and a goal closed by the global substitution with
// Unification on.
#include <gtest/gtest.h>

#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

struct ToldOutcomes : test::ClaimedProgramFixture {
    void SetUp() override { startClaimed(); }

    void problem(std::vector<const char*> premises, const char* goal) {
        std::vector<FormulaTree> trees;
        for (const char* f : premises) trees.push_back(formula(f));
        derivation().setUpProblem(trees, formula(goal));
        p.context().window.SetViewStyle(ViewStyle::Full);
        cycle("Left");  // a key that means nothing: the first cycle begins the recording
    }

    // One cycle on these keys, each key read with the screen kept; the
    // screens, as text.
    std::vector<std::string> screensOf(const std::vector<const char*>& keys) {
        const std::size_t first = t.backend.snapshots().size();
        for (const char* k : keys) {
            t.backend.snapshot();
            t.backend.press(k);
        }
        try {
            p.commandCycle();
        } catch (const HeadlessBackend::ScriptEnded&) {
            ADD_FAILURE() << "waiting for a key";
        }
        std::vector<std::string> screens;
        for (std::size_t s = first; s < t.backend.snapshots().size(); ++s) {
            screens.emplace_back();
            for (int r = 1; r <= 25; ++r) screens.back() += snapshotRow(s, r) + "\n";
        }
        return screens;
    }
    static bool shows(const std::vector<std::string>& screens, const std::string& text) {
        for (const std::string& s : screens)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
};

// Alt+F5 is the hot key of slot 40, which nec.vtx leaves empty.
TEST_F(ToldOutcomes, AnEmptySlotsHotKeySaysSo) {
    problem({"P(a)"}, "P(a) ∨ Q(a)");
    ASSERT_EQ(p.context().session.engine.rules[40], nullptr);
    std::vector<std::string> screens = screensOf({"Alt+F5", "Enter"});
    EXPECT_TRUE(shows(screens, " Ошибка #29 ")) << screens.back();
    EXPECT_TRUE(shows(screens, "│ Неверное правило в протоколе │")) << screens.back();
    EXPECT_TRUE(t.backend.scriptDone());
}

// ∀-elimination gives P(T1), and the global substitution with Unification
// on finds T1 := a, which closes the goal: at the top level, and in the
// subderivation of ⊃-introduction.
TEST_F(ToldOutcomes, AGoalClosedByTheGlobalSubstitutionIsAnnounced) {
    // Subst (Ctrl+F4) closes the last goal; the next cycle announces it.
    auto announced = [&] {
        cycle("Ctrl+F4");
        if (derivation().hasGap()) return false;
        return shows(screensOf({"Enter", "Left"}), "│ Вывод завеpшен │");
    };
    problem({"∀x P(x)"}, "P(a)");
    cycle("Esc t u");
    ASSERT_TRUE(p.context().session.switches.unificationOn);
    cycle("Shift+F8 Up Space Enter");  // ∀-elimination on line 2
    Derivation& d = derivation();
    ASSERT_TRUE(d.hasGap());
    EXPECT_TRUE(announced());

    cycle("Esc f n y Esc y");  // a new derivation: nothing but its gap
    problem({}, "∀x P(x) ⊃ P(a)");
    t.backend.press("Enter");  // ⊃-introduction has no premises to choose
    p.applyRule(1);
    d.setCurrent(d.lineNumbered(1));
    cycle("Ins");
    ASSERT_EQ(d.currentOwner(), d.lineNumbered(1));
    cycle("Shift+F8 Space Enter");  // ∀-elimination on the assumption
    ASSERT_TRUE(d.hasGap());
    EXPECT_TRUE(announced());
    EXPECT_TRUE(t.backend.scriptDone());
}

// Remark records a checkpoint: after Undo it disables Redo, which would
// replay the redo file and lose the checkpoint just recorded.
TEST_F(ToldOutcomes, RemarkAfterUndoDisablesRedo) {
    problem({"P(a)", "P(a) ⊃ Q(a)", "Q(a) ⊃ R(a)"}, "R(a)");
    cycle("F3 Up Up Up Space Down Space Enter");
    cycle("Esc c u");
    while (p.context().session.flags.replaying) p.commandCycle();
    ASSERT_TRUE(p.context().state.redoAvailable);
    cycle("Esc t r Enter");
    EXPECT_FALSE(p.context().state.redoAvailable);
    // Every command of the table that says so disables Redo, whatever it did.
    for (const MenuCommand& c : menuCommands()) {
        if (!c.disablesRedo || c.code == menu::Logic || c.code == menu::Redo) continue;
        SCOPED_TRACE(c.code);
        p.context().state.redoAvailable = true;
        t.backend.press("Esc Esc Esc Esc n n n n");
        p.DispatchMenuCommand(c.code);
        EXPECT_FALSE(p.context().state.redoAvailable);
    }
}

}  // namespace
}  // namespace vtx
