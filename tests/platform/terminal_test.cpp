// The terminal backend against an in-memory terminal: what it sends for a
// frame (UTF-8 glyphs, colours by the terminal's abilities, nothing for
// cells that did not change), the request for a larger window, the pointer,
// the bell, mouse reporting, and the input it decodes from the line.
#include <gtest/gtest.h>

#include "platform/memory_terminal.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

TEST(Terminal, FrameIsUtf8InThePalettesNearestOf256) {
    MemoryTerminal t("xterm-256color");
    ASSERT_TRUE(t) << t.error();
    EXPECT_EQ(t->colourMode(), ColourMode::Indexed256);
    t.take();
    t->present(screenWithGreeting(), {});
    std::string frame = t.take();
    EXPECT_TRUE(contains(frame, "Привет"));
    EXPECT_TRUE(contains(frame, "\x1b[38;5;235m")) << "yellow foreground, darkened to read on light red";
    EXPECT_TRUE(contains(frame, "\x1b[48;5;203m")) << "light red background";
}

TEST(Terminal, OnlyChangedCellsAreSent) {
    MemoryTerminal t("xterm-256color");
    ASSERT_TRUE(t) << t.error();
    Screen s = screenWithGreeting();
    t->present(s, {});
    t.take();

    t->present(s, {});
    EXPECT_EQ(t.take(), "");

    s.put(10, 40, {0x86, 0x62});
    t->present(s, {});
    std::string change = t.take();
    EXPECT_TRUE(contains(change, "Ж"));
    EXPECT_FALSE(contains(change, "Привет"));
    EXPECT_LT(change.size(), 80u) << "a cursor move, the colours, the glyph, the colours reset";
}

TEST(Terminal, GoingBackTo25RowsClearsTheRowsBelow) {
    MemoryTerminal t("xterm-256color", 50, 80);
    ASSERT_TRUE(t) << t.error();
    Screen tall = screenWithGreeting(50);
    tall.writeBytes(40, 1, "низ"_cp866, 0x62);
    t->present(tall, {});
    t.take();
    t->present(screenWithGreeting(25), {});
    std::string frame = t.take();
    EXPECT_TRUE(contains(frame, "\x1b[J") || contains(frame, "\x1b[K")) << "the rows below are cleared";
    EXPECT_FALSE(contains(frame, "Привет")) << "what stays is not sent again";
}

TEST(Terminal, CellsWithBit3ShowTheSymbolFontsSign) {
    MemoryTerminal t("xterm-256color");
    ASSERT_TRUE(t) << t.error();
    SymbolFont font;
    font.setSign(0x85, U'∀');
    t->setSymbolFont(font);
    Screen s = screenWithGreeting();
    s.put(5, 1, {0x85, 0x4F});
    s.put(5, 3, {0x18, 0x47});  // the frame's up arrow
    t->present(s, {});
    std::string frame = t.take();
    EXPECT_TRUE(contains(frame, "∀"));
    EXPECT_TRUE(contains(frame, "↑"));
}

TEST(Terminal, ColoursFollowWhatTheTerminalCanShow) {
    useTestTerminfo();
    struct Row {
        const char* term;
        ColourMode mode;
        std::vector<std::string_view> sent;  // for a cell in 0x62 (yellow on light red, darkened where exact)
    };
    const Row rows[] = {
        {"vtx-direct", ColourMode::Direct, {"\x1b[38;2;40;40;40m", "\x1b[48;2;255;85;85m"}},
        {"xterm-256color", ColourMode::Indexed256, {"\x1b[38;5;235m", "\x1b[48;5;203m"}},
        // Bright yellow on bright red is too faint on the Linux console's colours: white.
        {"vtx-16", ColourMode::Indexed16, {"\x1b[97m", "\x1b[101m"}},
        {"xterm", ColourMode::Indexed8, {"\x1b[33m", "\x1b[41m", "1m"}},
        {"vt100", ColourMode::Monochrome, {"Привет"}},
    };
    test::forEachCase(rows, &Row::term, [&](const Row& r) {
        MemoryTerminal t(r.term);
        ASSERT_TRUE(t) << r.term << ": " << t.error();
        EXPECT_EQ(t->colourMode(), r.mode) << r.term;
        t->present(screenWithGreeting(), {});
        std::string frame = t.take();
        for (std::string_view s : r.sent) EXPECT_TRUE(contains(frame, s)) << r.term << " lacks " << s;
    });
}

TEST(Terminal, MonochromeShowsLightBackgroundsReversed) {
    MemoryTerminal t("vt100");
    ASSERT_TRUE(t) << t.error();
    Screen s = screenWithGreeting();
    t->present(s, {});
    std::string plain = t.take();
    s.writeBytes(3, 5, "Привет"_cp866, 0x70);
    t->present(s, {});
    std::string reversed = t.take();
    EXPECT_TRUE(contains(reversed, "7m"));
    EXPECT_FALSE(contains(plain, "7m"));
}

TEST(Terminal, TooSmallTerminalAsksForALargerWindowUntilResized) {
    MemoryTerminal t("xterm-256color", 20, 70);
    ASSERT_TRUE(t) << t.error();
    EXPECT_EQ(t->columnsAvailable(), 70);
    EXPECT_EQ(t->rowsAvailable(), 20);
    t->present(screenWithGreeting(), {});
    EXPECT_TRUE(t->tooSmall());
    std::string frame = t.take();
    EXPECT_TRUE(contains(frame, "Увеличьте окно терминала до 80x25 (сейчас 70x20)"));
    EXPECT_FALSE(contains(frame, "Привет"));

    t.type("x");
    EXPECT_EQ(t->readEvent(30).kind, InputEvent::Kind::None) << "input is dropped while nothing can be seen";

    t->resize(25, 100);
    EXPECT_FALSE(t->tooSmall());
    EXPECT_TRUE(contains(t.take(), "Привет"));
    t.type("y");
    EXPECT_EQ(t->readEvent(1000), InputEvent::ofResize()) << "the program hears of the new size first";
    EXPECT_EQ(t->readEvent(1000), InputEvent::ofKey(Key::ch('y')));

    // 50 rows need a terminal of 50.
    t->present(screenWithGreeting(50), {});
    EXPECT_TRUE(contains(t.take(), "до 80x50 (сейчас 100x25)"));
    EXPECT_EQ(t->rowsAvailable(), 25);
}

TEST(Terminal, InputBytesBecomeKeysAndMouseEvents) {
    MemoryTerminal t("xterm-256color");
    ASSERT_TRUE(t) << t.error();
    t->present(screenWithGreeting(), {});
    t.type("\x1b[15;5~ж\x1b[<0;90;5M\x1b[<0;10;5M");
    EXPECT_EQ(t->readEvent(1000), InputEvent::ofKey(functionKey(5, FunctionRow::Ctrl)));
    EXPECT_EQ(t->readEvent(1000), InputEvent::ofKey(Key::ch(0xA6)));
    EXPECT_EQ(t->readEvent(1000), InputEvent::ofMouse({MouseButton::Left, true, 10, 5}))
        << "the click beside the 80 columns is dropped";

    t.type("\x1b");
    EXPECT_EQ(t->readEvent(1000), InputEvent::ofKey(keys::Esc)) << "a lone Esc after the timeout";
    EXPECT_EQ(t->readEvent(0).kind, InputEvent::Kind::None);

    t.closeKeyboard();
    EXPECT_EQ(t->readEvent(-1).kind, InputEvent::Kind::None) << "the end of the input";
}

TEST(Terminal, MouseReportingIsSwitchedOnAndOffAndTheScreenGivenBack) {
    MemoryTerminal t("xterm-256color");
    ASSERT_TRUE(t) << t.error();
    EXPECT_TRUE(t->mousePresent());
    std::string start = t.take();
    EXPECT_TRUE(contains(start, "\x1b[?1002h")) << "buttons and drags";
    EXPECT_TRUE(contains(start, "\x1b[?1006h"));
    EXPECT_FALSE(contains(start, "\x1b[?1003h")) << "every motion only while the pointer is drawn";
    EXPECT_TRUE(contains(start, "\x1b[?1049h")) << "the alternate screen";
    t->present(screenWithGreeting(), {true, 5, 3});
    EXPECT_TRUE(contains(t.take(), "\x1b[?1003h"));
    t->present(screenWithGreeting(), {false, 5, 3});
    EXPECT_TRUE(contains(t.take(), "\x1b[?1003l"));
    t->present(screenWithGreeting(), {true, 5, 3});
    t->restore();
    std::string end = t.take();
    EXPECT_TRUE(contains(end, "\x1b[?1003l"));
    EXPECT_TRUE(contains(end, "\x1b[?1000l"));
    EXPECT_TRUE(contains(end, "\x1b[?1049l"));
    t->restore();
    EXPECT_EQ(t.take(), "") << "restoring twice does nothing";

    MemoryTerminal old("vt100");
    ASSERT_TRUE(old) << old.error();
    EXPECT_FALSE(old->mousePresent());
    EXPECT_FALSE(contains(old.take(), "\x1b[?1003h"));
}

TEST(Terminal, PointerIsTheCellWithItsColoursTurnedOver) {
    MemoryTerminal t("xterm-256color");
    ASSERT_TRUE(t) << t.error();
    Screen s = screenWithGreeting();
    t->present(s, {true, 5, 3});
    std::string frame = t.take();
    // 0x62 turned over is 0x15: light cyan on blue.
    EXPECT_TRUE(contains(frame, "\x1b[38;5;87m"));
    EXPECT_TRUE(contains(frame, "\x1b[48;5;19m"));
    t->present(s, {true, 6, 3});
    std::string moved = t.take();
    EXPECT_TRUE(contains(moved, "П")) << "the cell left behind is drawn again";
    EXPECT_TRUE(contains(moved, "р"));
    t->present(s, {false, 6, 3});
    EXPECT_TRUE(contains(t.take(), "р"));
}

TEST(Terminal, ToneRingsTheBellWhereThereIsOne) {
    useTestTerminfo();
    MemoryTerminal loud("xterm-256color");
    ASSERT_TRUE(loud) << loud.error();
    loud.take();
    loud->tone(kBeep);
    EXPECT_EQ(loud.take(), "\a");

    MemoryTerminal quiet("vtx-quiet");
    ASSERT_TRUE(quiet) << quiet.error();
    quiet.take();
    quiet->tone(kBeep);
    EXPECT_EQ(quiet.take(), "");
}

TEST(Terminal, VisibleCursorIsShownWhereTheScreenHasIt) {
    MemoryTerminal t("xterm-256color");
    ASSERT_TRUE(t) << t.error();
    Screen s = screenWithGreeting();
    s.showCursor(true);
    s.setCursor(20, 60);
    t->present(s, {});
    std::string frame = t.take();
    EXPECT_TRUE(contains(frame, "\x1b[?25h"));
    EXPECT_TRUE(contains(frame, "\x1b[20;60H"));
}

TEST(Terminal, UnknownTerminalTypeIsRefused) {
    MemoryTerminal t("no-such-terminal-type");
    EXPECT_FALSE(t);
    EXPECT_TRUE(contains(t.error(), "no-such-terminal-type"));
}

}  // namespace
}  // namespace vtx
