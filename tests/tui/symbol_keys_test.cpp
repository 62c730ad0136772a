// The symbol keyboard: function keys type special symbols (0xFF, then the
// code), and the legend on the last row follows the shift keys.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/symbol_keys.h"
#include "tui/text_writer.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

const char* kPlainLegend = "  F1 &  F2 ∨  F3 ⊃  F4 ≡  F5 ¬  F6 ∀  F7 ∃  F8 ∼  F9 □  F10 ◊  F11 ⊕  F12 ⊗ ";
const char* kShiftLegend = "  F1 ∧  F2 ⩒  F3 →  F4 ↔  F5 ∘  F6 ⊓  F7 ⊔  F8 Γ  F9 Δ  F10 ◇  F11 ⊑  F12 ⊒ ";

TEST(SymbolKeySource, FunctionKeysTypeTheirSymbolsOtherKeysPassThrough) {
    struct Case {
        const char* key;
        std::vector<Key> gives;
    };
    const Case cases[] = {
        {"Ctrl+F5", {Key::ch(0xFF), Key::ch(0x9C)}},  // vdash
        {"F6", {Key::ch(0xFF), Key::ch(0x85)}},       // forall
        {"Shift+F1", {Key::ch(0xFF), Key::ch(0x8C)}}, // land
        {"Alt+F4", {Key::ch(0xFF), Key::ch(0xA7)}},   // in
        {"Alt+F12", {Key::ch(0xFF), Key::ch(0xAF)}},
        {"x", {Key::ch('x')}},
        {"Enter", {keys::Enter}},
        {"Alt+H", {*altKey('H')}},
    };
    test::forEachCase(cases, &Case::key, [&](const Case& c) {
        test::TestKit t;
        SymbolKeySource source(t.console);
        t.backend.press(c.key);
        std::vector<Key> got;
        for (std::size_t i = 0; i < c.gives.size(); ++i) got.push_back(source.next());
        EXPECT_EQ(got, c.gives) << c.key;
    });
}

TEST(SymbolKeySource, LegendShowsThePlainRowAndFollowsShift) {
    test::TestKit t;
    SymbolKeySource source(t.console);
    t.backend.pause();  // the legend is drawn while no key is waiting
    t.backend.press("F6");
    EXPECT_EQ(source.next(), Key::ch(0xFF));
    EXPECT_EQ(source.next(), Key::ch(0x85));
    ScreenDump shown = t.shown();
    EXPECT_EQ(shown.text({3, 25, 78, 25})[0], kPlainLegend);
    EXPECT_EQ(shown.attrs({3, 25, 8, 25})[0], "70 70 70 70 70 78");
    EXPECT_EQ(shown.textRow(24), std::string(80, ' ')) << "only the last row";

    ShiftState shift;
    shift.rightShift = true;
    t.backend.holdShift(shift);
    t.backend.press("Shift+F3");
    EXPECT_EQ(source.next(), Key::ch(0xFF));
    EXPECT_EQ(source.next(), Key::ch(0x8E));
    EXPECT_EQ(t.shown().text({3, 25, 78, 25})[0], kShiftLegend);

    t.backend.holdShift(ShiftState{});
    t.backend.press("a");
    EXPECT_EQ(source.next(), Key::ch('a'));
    EXPECT_EQ(t.shown().text({3, 25, 78, 25})[0], kPlainLegend);
}

TEST(SymbolKeySource, WithoutShiftReportsTheLegendStaysOnThePlainRow) {
    test::TestKit t;
    t.backend.setShiftReported(false);  // as on a terminal
    SymbolKeySource source(t.console);
    ShiftState ctrl;
    ctrl.ctrl = ctrl.leftCtrl = true;
    t.backend.holdShift(ctrl);
    t.backend.press("Ctrl+F5");
    EXPECT_EQ(source.next(), Key::ch(0xFF));
    EXPECT_EQ(source.next(), Key::ch(0x9C)) << "the key carries its own Ctrl";
    EXPECT_EQ(t.shown().text({3, 25, 78, 25})[0], kPlainLegend);
}

TEST(SymbolKeySource, ForcedLegendIsDrawnAgainAfterTheEditorRestoredTheRow) {
    test::TestKit t;
    SymbolKeySource source(t.console);
    t.backend.pause();
    t.backend.press("a");
    t.backend.pause();
    t.backend.press("b");
    source.next();
    t.console.screen().fill(25, 1, 80, ' ', 0x07);  // the editor puts its row back
    source.next();
    EXPECT_EQ(t.shown().textRow(25), std::string(80, ' ')) << "same row: not drawn again";

    t.backend.pause();
    t.backend.press("c");
    source.forceLegend();
    source.next();
    EXPECT_EQ(t.shown().text({3, 25, 78, 25})[0], kPlainLegend);
}

TEST(SymbolKeyboard, RowOfTheShiftKeys) {
    auto state = [](bool ls, bool rs, bool ctrl, bool alt, bool lctrl, bool lalt) {
        return std::optional<ShiftState>(ShiftState{ls, rs, ctrl, alt, lctrl, lalt});
    };
    EXPECT_EQ(symbolKeyboardRow(std::nullopt), 0);
    EXPECT_EQ(symbolKeyboardRow(state(false, false, false, false, false, false)), 0);
    EXPECT_EQ(symbolKeyboardRow(state(true, false, false, false, false, false)), 1);
    EXPECT_EQ(symbolKeyboardRow(state(false, true, true, true, true, true)), 1) << "Shift wins";
    EXPECT_EQ(symbolKeyboardRow(state(false, false, true, true, true, false)), 2) << "left Ctrl before Alt";
    EXPECT_EQ(symbolKeyboardRow(state(false, false, true, true, false, true)), 3) << "left Alt before right Ctrl";
    EXPECT_EQ(symbolKeyboardRow(state(false, false, true, true, false, false)), 2) << "then any Ctrl";
    EXPECT_EQ(symbolKeyboardRow(state(false, false, false, true, false, false)), 3);
    EXPECT_EQ(DisplayWidth(symbolLegend(3)), SymbolKeySource::kLegendWidth);
}

}  // namespace
}  // namespace vtx
