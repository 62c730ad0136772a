// Tools/Prove on the screen: a derivation found for the goal is carried out
// and recorded, and one Undo takes all of it back, leaving what the user
// did before; a goal that does not follow shows "Вывод не найден" and
// changes nothing; Esc stops a long search the same way.
#include <gtest/gtest.h>

#include "files/work_protocol.h"
#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

struct ProveFixture : test::ClaimedProgramFixture {
    void startClaimed() {
        ClaimedProgramFixture::startClaimed();
        p.context().config.proveSeconds = 20;
    }
    void problem(std::vector<const char*> premises, const char* goal) {
        std::vector<FormulaTree> trees;
        for (const char* premise : premises) trees.push_back(formula(premise));
        derivation().setUpProblem(trees, formula(goal));
        p.context().window.SetViewStyle(ViewStyle::Full);
        cycle("Left");  // the first cycle begins the recording
    }
    // The message box's text line in the snapshot taken while it waits.
    bool boxShown(std::size_t shot, const std::string& text) {
        for (int r = 1; r <= 25; ++r)
            if (snapshotRow(shot, r).find("│ " + text + " │") != std::string::npos) return true;
        return false;
    }
    // The search reads the keys now and then for Esc: pauses until it ends.
    std::size_t cycleShowing(const char* keys, const char* thenKeys) {
        t.backend.press(keys);
        for (int i = 0; i < 200; ++i) t.backend.pause();
        const std::size_t shot = t.backend.snapshots().size();
        t.backend.snapshot();
        t.backend.press(thenKeys);
        runCycle();
        return shot;
    }
    test::Rows shown() {
        cycle("Ctrl+Home Left");
        return t.now().text({2, 2, 24, 8});
    }
    WorkProtocol& protocol() { return *p.context().workProtocol(); }
};

TEST_F(ProveFixture, AFoundDerivationIsOneStepForUndo) {
    startClaimed();
    problem({"P(a)", "P(a) ⊃ Q(a)", "Q(a) ⊃ R(a)"}, "R(a) ∧ Q(a)");
    cycle("F3 Up Up Up Up Space Down Space Enter");  // the user's ImpE: 2, 3 ⊢ Q(a)
    const test::Rows afterUser = shown();
    ASSERT_EQ(afterUser[3], "6    Q(a)              ");
    const int before = protocol().stepCounter();

    cycle("Ctrl+T");
    std::size_t shot = cycleShowing("", "Enter Left");  // the next cycle tells that it is complete
    EXPECT_TRUE(boxShown(shot, "Вывод завеpшен"));
    EXPECT_FALSE(derivation().hasGap());
    EXPECT_EQ(protocol().stepCounter(), before + 1);

    cycle("Esc c u");
    while (p.context().session.flags.replaying) p.commandCycle();
    EXPECT_EQ(shown(), afterUser);
    EXPECT_TRUE(derivation().hasGap());
}

// Two goals proved one after the other: the first Undo replays the first
// group (its records between P and E count as one step again) and takes
// the second back; the next Undo takes the first.
TEST_F(ProveFixture, EachFoundDerivationIsItsOwnStep) {
    startClaimed();
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a) ∧ Q(a)");
    cycle("F6 Enter");  // AndI back: two subgoals Q(a)
    Derivation& d = derivation();
    auto owners = [&] {
        std::vector<DerivationLine*> out;
        for (DerivationLine* l = d.firstLine(); l; l = l->next)
            if (l->ownsSubderivation()) out.push_back(l);
        return out;
    };
    ASSERT_EQ(owners().size(), 2u);
    ASSERT_EQ(d.gapsUnder(&d.derivationRoot).size(), 2u);
    for (int i = 0; i < 2; ++i) {
        d.setCurrent(owners()[std::size_t(i)]);
        ASSERT_TRUE(p.context().session.enterCommand());
        cycle("Ctrl+T");
        ASSERT_TRUE(p.context().session.leaveCommand());
    }
    EXPECT_FALSE(d.hasGap());
    cycle("Enter Left");  // "Вывод завеpшен"

    cycle("Esc c u");
    while (p.context().session.flags.replaying) p.commandCycle();
    EXPECT_EQ(d.gapsUnder(&d.derivationRoot).size(), 1u);
    cycle("Esc c u");
    while (p.context().session.flags.replaying) p.commandCycle();
    EXPECT_EQ(d.gapsUnder(&d.derivationRoot).size(), 2u);
}

TEST_F(ProveFixture, NothingFoundChangesNothing) {
    startClaimed();
    p.context().config.proveSeconds = 2;  // a bound: the search may well give up sooner
    problem({"P(a)"}, "P(b)");
    const test::Rows before = shown();
    const int steps = protocol().stepCounter();
    std::size_t shot = cycleShowing("Ctrl+T", "Enter");
    EXPECT_TRUE(boxShown(shot, "Вывод не найден"));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(protocol().stepCounter(), steps);
    EXPECT_FALSE(p.context().session.flags.derivationChanged);
}

TEST_F(ProveFixture, EscStopsTheSearchFromTheMenuToo) {
    startClaimed();
    p.context().config.proveSeconds = 600;
    // Pelletier 17 is beyond the search: it runs until it is stopped.
    problem({}, "((P ∧ (Q ⊃ R)) ⊃ S) ≡ ((¬P ∨ Q ∨ S) ∧ (¬P ∨ ¬R ∨ S))");
    const test::Rows before = shown();
    std::size_t shot = cycleShowing("Esc t p Esc", "Enter");
    EXPECT_TRUE(boxShown(shot, "Вывод не найден"));
    EXPECT_EQ(shown(), before);
}

}  // namespace
}  // namespace vtx
