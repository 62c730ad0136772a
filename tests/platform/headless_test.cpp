// The headless backend: screen dumps as UTF-8 text and attribute rows, the
// scripted input, snapshots, tones, and what happens when the script ends.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/screen_console.h"
#include "text/cp866.h"

namespace vtx {
namespace {

TEST(Headless, DumpShowsCodePage866TheSymbolFontAndTheAttributes) {
    HeadlessBackend backend;
    Console console(backend);
    SymbolFont font;
    font.setSign(0x85, U'∀');
    console.setSymbolFont(font);
    Screen& s = console.screen();
    s.writeBytes(2, 1, "Вывод \x18\x19"_cp866, 0x47);
    s.put(2, 9, {0x85, 0x4F});  // bit 3: the symbol font's sign
    s.put(2, 10, {0x85, 0x47});  // no bit 3: the plain glyph of 0x85
    s.put(2, 11, {0x86, 0x4F});  // a code the font leaves empty: the plain glyph
    console.present();

    ScreenDump shown = backend.shown();
    EXPECT_EQ(shown.text({1, 2, 12, 2}), std::vector<std::string>{"Вывод ↑↓∀ЕЖ "});
    EXPECT_EQ(shown.attrs({7, 2, 12, 2}), std::vector<std::string>{"47 47 4f 47 4f 07"});
    EXPECT_EQ(shown.textRows().size(), 25u);
    EXPECT_EQ(shown.textRow(1), std::string(80, ' '));
}

TEST(Headless, ScriptGivesNamedKeysTypedTextAndMouseEventsInOrder) {
    HeadlessBackend backend;
    Console console(backend);
    SymbolFont font;
    font.setSign(0x9C, U'⊢');
    console.setSymbolFont(font);
    backend.press("F2 Shift+F1 Ctrl+Home Alt+H Space");
    backend.type("Яx⊢");
    backend.click(MouseButton::Right, 7, 9);

    const Key expected[] = {functionKey(2), functionKey(1, FunctionRow::Shift), keys::CtrlHome, *altKey('H'),
                            keys::Space,    Key::ch(0x9F),                      Key::ch('x'),   Key::ch(0xFF),
                            Key::ch(0x9C),  keys::MouseRightDown,               keys::MouseRightUp};
    for (Key key : expected) EXPECT_EQ(console.readKey(), key) << keyName(key);
    EXPECT_EQ(console.mouse().lastEvent(), (MouseEvent{0xEC, 7, 9}));
    EXPECT_TRUE(backend.scriptDone());
    EXPECT_EQ(backend.overruns(), 0);
}

TEST(Headless, SnapshotShowsTheScreenAsPresentedAtThatPointOfTheScript) {
    HeadlessBackend backend;
    Console console(backend);
    backend.snapshot();
    backend.press("Enter");
    backend.snapshot();
    backend.press("Esc");

    console.screen().writeBytes(1, 1, "first", 0x07);
    EXPECT_EQ(console.readKey(), keys::Enter);
    console.screen().writeBytes(1, 1, "second", 0x07);
    EXPECT_EQ(console.readKey(), keys::Esc);

    ASSERT_EQ(backend.snapshots().size(), 2u);
    EXPECT_EQ(backend.snapshots()[0].text({1, 1, 6, 1})[0], "first ");
    EXPECT_EQ(backend.snapshots()[1].text({1, 1, 6, 1})[0], "second");
}

TEST(Headless, UsedUpScriptGivesEscToAWaitAndNothingToAPoll) {
    HeadlessBackend backend;
    Console console(backend);
    EXPECT_FALSE(console.keyWaiting());
    EXPECT_FALSE(console.waitForInput(10));
    EXPECT_EQ(backend.overruns(), 0);
    EXPECT_EQ(console.readKey(), keys::Esc);
    EXPECT_EQ(backend.overruns(), 1);
}

TEST(HeadlessDeathTest, UnknownKeyNameStopsTheTest) {
    HeadlessBackend backend;
    EXPECT_DEATH(backend.press("F2 Shfit+F1"), "unknown key name \"Shfit\\+F1\"");
}

TEST(Headless, ShiftStateAndTonesAreRecorded) {
    HeadlessBackend backend;
    Console console(backend);
    EXPECT_EQ(console.shiftState(), ShiftState{});
    ShiftState shift;
    shift.leftShift = true;
    backend.holdShift(shift);
    backend.press("a");
    EXPECT_FALSE(console.waitForInput(0)) << "a shift change ends a limited wait";
    EXPECT_EQ(console.shiftState(), shift);
    EXPECT_EQ(console.readKey(), Key::ch('a'));

    console.tone(kBeep);
    ASSERT_EQ(backend.tones().size(), 1u);
    EXPECT_EQ(backend.tones()[0], (Tone{440, 20}));

    backend.setShiftReported(false);
    EXPECT_FALSE(console.shiftState());
}

}  // namespace
}  // namespace vtx
