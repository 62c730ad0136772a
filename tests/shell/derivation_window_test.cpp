// The derivation window on the headless screen: the regions, the status
// line, the views, moving and scrolling, the mouse and the line panel.
#include "shell/derivation_window.h"

#include <gtest/gtest.h>

#include "engine/nec_logic.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

class NoDialogue : public RuleDialogue {
public:
    PremiseAction nextPremiseAction(const PremiseSelection&) override { return PremiseAction::confirm(); }
    FormulaTree askSubstitution(std::string_view, std::uint8_t, const NameEntry&) override { return nullptr; }
};

struct WindowFixture : ::testing::Test, testing::NecLogic {
    WindowFixture() : NecLogic(std::string(VTX_BINARY_DIR) + "/install") {}

    test::TestKit t;
    NoDialogue dialogue;
    DerivationWindow window{t.kit, fc, d, flags};

    void show(ViewStyle style) {
        window.SetUpScreen();
        window.DrawStatusLine({});
        window.SetViewStyle(style);
    }
    std::string row(int r) { return t.now().textRow(r); }
    // The derivation window's rows, without the frame and trailing blanks.
    Rows inside(int first, int last) {
        Rows rows = t.now().text({2, first, 79, last});
        for (std::string& r : rows)
            while (!r.empty() && r.back() == ' ') r.pop_back();
        return rows;
    }
};

TEST_F(WindowFixture, RegionsAndStatusLine) {
    problem({"P(a)"}, "P(a)");
    show(ViewStyle::Short);
    std::string top = row(1);
    EXPECT_TRUE(top.starts_with("╒═ Alt H - Help ═══")) << top;
    EXPECT_TRUE(top.ends_with("═↑")) << top;
    EXPECT_EQ(t.now().at(18, 80).ch, 0x19);  // the down arrow closes the scroll column
    EXPECT_EQ(t.now().at(19, 1).attr, 0x32);  // the info row
    EXPECT_TRUE(row(20).starts_with("╒══")) << row(20);
    window.DrawStatusLine({true, Switches{.generalizeOn = true, .unificationOn = true}});
    EXPECT_EQ(row(1).substr(row(1).find(" Protocol ")), " Protocol  Generalization  ════════ Unification ════↑");
}

TEST_F(WindowFixture, FullViewShowsTheNestingBars) {
    problem({}, "P(a) ⊃ (Q(a) ⊃ R(a))");
    applyRule(1, dialogue);  // ImpI
    d.setCurrent(d.lineNumbered(1));
    d.enterSubderivation();
    applyRule(1, dialogue);
    d.setCurrent(d.lineNumbered(3));
    ASSERT_TRUE(d.enterSubderivation());
    show(ViewStyle::Full);
    EXPECT_EQ(inside(2, 9), (Rows{
                                "1    -->?",
                                "5    │ P(a)",
                                "3    │ -->?",
                                "8    │▒ Q(a)",
                                "6    │▒ ⊢",
                                "7    │▒ R(a)",
                                "4    │ Q(a) ⊃ R(a)",
                                "2    P(a) ⊃ (Q(a) ⊃ R(a))",
                            }));
    // The cursor is on the first line: Up beeps and changes nothing.
    t.backend.press("Up Esc");
    EXPECT_EQ(ReadCommand(window.context(), window.list()), command::Escape);
    EXPECT_EQ(t.backend.tones().size(), 1u);
    EXPECT_EQ(d.currentLine(), d.lineNumbered(1));
}

TEST_F(WindowFixture, ShortViewAndGraphFallback) {
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a)");
    show(ViewStyle::Short);
    EXPECT_EQ(inside(2, 5), (Rows{"2    P(a)", "3    P(a) ⊃ Q(a)", "1    ⊢", "4    Q(a)"}));
    show(ViewStyle::Graph);
    EXPECT_EQ(inside(2, 3), (Rows{"▒   ⊢  1", ""}));
    // With no gap and no owner line Graph has nothing to show and falls back to Full.
    d.setCurrent(d.lineNumbered(1));
    d.unlinkCurrent();
    show(ViewStyle::Graph);
    EXPECT_EQ(window.viewStyle(), ViewStyle::Full);
    EXPECT_EQ(inside(2, 2), Rows{"2    P(a)"});
}

TEST_F(WindowFixture, DownOnTheLastRowScrolls) {
    std::vector<std::string> texts;
    for (int i = 0; i < 20; ++i) texts.push_back("P(x" + std::to_string(i) + ")");
    std::vector<const char*> premises;
    for (auto& s : texts) premises.push_back(s.c_str());
    problem(premises, "Q(a)");
    show(ViewStyle::Short);
    // 16 rows: premises 2..17 are shown, the cursor on the first.
    EXPECT_EQ(inside(2, 2), Rows{"2    P(x0)"});
    std::string keys;
    for (int i = 0; i < 16; ++i) keys += "Down ";
    t.backend.press(keys + "Esc");
    ReadCommand(window.context(), window.list());
    EXPECT_EQ(d.currentLine()->number, 18);
    EXPECT_EQ(inside(2, 2), Rows{"3    P(x1)"});
    EXPECT_EQ(inside(17, 17), Rows{"18   P(x16)"});
    EXPECT_TRUE(t.backend.tones().empty());
    // A click on the scroll column above the middle goes up, below it down.
    t.backend.click(MouseButton::Left, 80, 4);
    t.backend.click(MouseButton::Left, 80, 4);
    t.backend.click(MouseButton::Left, 80, 15);
    t.backend.press("Esc");
    ReadCommand(window.context(), window.list());
    EXPECT_EQ(d.currentLine()->number, 17);
}

TEST_F(WindowFixture, ClicksOnRows) {
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a)");
    show(ViewStyle::Short);
    t.backend.click(MouseButton::Left, 10, 4);  // the third row
    t.backend.click(MouseButton::Left, 10, 4);  // now the current row
    EXPECT_EQ(ReadCommand(window.context(), window.list()), command::CurrentRowClicked);
    EXPECT_EQ(d.currentLine()->number, 1);
    t.backend.click(MouseButton::Left, 30, 1);
    EXPECT_EQ(ReadCommand(window.context(), window.list()), command::LeftButton);
    t.backend.press("F2");
    EXPECT_EQ(ReadCommand(window.context(), window.list()), command::Space);
    EXPECT_EQ(window.hotKeyRule, 1);
    t.backend.press("Space");
    EXPECT_EQ(ReadCommand(window.context(), window.list()), command::Space);
    EXPECT_EQ(window.hotKeyRule, 0);
    t.backend.press("Alt+F12");
    ReadCommand(window.context(), window.list());
    EXPECT_EQ(window.hotKeyRule, 47);
}

TEST_F(WindowFixture, LinePanelShowsTheJustification) {
    problem({"Q(a)"}, "P(a) ⊃ Q(a)");
    applyRule(1, dialogue);  // closes at once: the subderivation of two lines 5-6 is referenced
    show(ViewStyle::Full);
    d.setCurrent(d.lineNumbered(3));
    window.ShowLinePanel();
    EXPECT_TRUE(t.now().text({2, 21, 79, 21})[0].starts_with("3    P(a) ⊃ Q(a)  "));
    std::string last = t.now().text({2, 24, 79, 24})[0];
    EXPECT_TRUE(last.ends_with("ImpI; 6-5  ")) << last;
}

}  // namespace
}  // namespace vtx
