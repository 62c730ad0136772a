// The terminal backend on the terminals a newcomer starts with: 8-colour
// types (xterm, linux, screen) where the palette's colours must stay apart,
// 24 rows, a window too small with the way out still open, direct colour
// when COLORTERM asks for it, Meta mode on xterm, and the terminals the
// program refuses.
#include <gtest/gtest.h>

#include <cctype>

#include <map>
#include <regex>
#include <set>

#include "platform/memory_terminal.h"
#include "platform/terminal_colours.h"
#include "support/test_case.h"

namespace vtx {
namespace {

// The menu's colours on the palette the screen fonts set: items black on
// white, hot-key letters light grey on white, disabled items dark grey on
// white, the selected item white on blue.
constexpr std::uint8_t kItem = 0x70, kHotKey = 0x71, kDisabled = 0x73, kSelected = 0x17;

Screen menuLike() {
    Screen s(25);
    s.palette() = Palette::fontPalette();
    s.setBlinking(false);
    s.showCursor(false);
    // As the program's menus are drawn: items, hot letters and the
    // selected row are read; disabled items need only be seen.
    s.setTextPairs({kItem, kHotKey, kSelected});
    s.writeBytes(2, 1, "item", kItem);
    s.writeBytes(3, 1, "H", kHotKey);
    s.writeBytes(4, 1, "redo", kDisabled);
    s.writeBytes(5, 1, "sel", kSelected);
    return s;
}

// The SGR parameters in force where `text` is written, as a set of numbers
// ("30", "47", "1", ...), from the last full reset before it on.
// Where `text` is shown: not the final letter of an escape sequence
// ("\x1b[H" is no "H").
std::size_t shownAt(const std::string& frame, const std::string& text) {
    for (std::size_t at = frame.find(text); at != std::string::npos; at = frame.find(text, at + 1)) {
        std::size_t p = at;
        while (p > 0 && (std::isdigit(static_cast<unsigned char>(frame[p - 1])) || frame[p - 1] == ';' || frame[p - 1] == '?'))
            --p;
        if (p < 2 || frame[p - 1] != '[' || frame[p - 2] != '\x1b') return at;
    }
    return std::string::npos;
}

std::set<std::string> sgrBefore(const std::string& frame, const std::string& text) {
    std::size_t at = shownAt(frame, text);
    EXPECT_NE(at, std::string::npos) << text;
    std::set<std::string> in;
    static const std::regex sgr("\x1b\\[([0-9;]*)m");
    std::string before = frame.substr(0, at);
    for (auto it = std::sregex_iterator(before.begin(), before.end(), sgr); it != std::sregex_iterator(); ++it) {
        std::string params = (*it)[1];
        if (params.empty() || params == "0") in.clear();
        std::size_t start = 0;
        while (start <= params.size()) {
            std::size_t end = params.find(';', start);
            if (end == std::string::npos) end = params.size();
            std::string p = params.substr(start, end - start);
            if (p == "39") std::erase_if(in, [](const std::string& q) { return q.size() == 2 && q[0] == '3'; });
            if (p == "49") std::erase_if(in, [](const std::string& q) { return q.size() == 2 && q[0] == '4'; });
            if (!p.empty() && p != "0" && p != "39" && p != "49") {
                // A new foreground or background replaces the old one.
                if (p.size() == 2 && (p[0] == '3' || p[0] == '4'))
                    std::erase_if(in, [&](const std::string& q) { return q.size() == 2 && q[0] == p[0]; });
                in.insert(p);
            }
            start = end + 1;
        }
    }
    return in;
}

std::string colourOf(const std::set<std::string>& sgr, char kind) {
    for (const std::string& p : sgr)
        if (p.size() == 2 && p[0] == kind) return p;
    return "";
}

TEST(TerminalModes, EightColourTerminalsKeepEveryTextApartAndReadable) {
    for (const char* term : {"xterm", "linux", "screen"}) {
        MemoryTerminal t(term);
        ASSERT_TRUE(t) << term << ": " << t.error();
        ASSERT_EQ(t->colourMode(), ColourMode::Indexed8) << term;
        t->present(menuLike(), {});
        std::string frame = t.take();
        std::map<std::string, std::set<std::string>> seen;
        for (const char* text : {"item", "H", "redo", "sel"}) seen[text] = sgrBefore(frame, text);
        for (auto& [text, sgr] : seen) {
            EXPECT_NE(colourOf(sgr, '3'), "") << term << " " << text;
            EXPECT_NE(colourOf(sgr, '3').substr(1), colourOf(sgr, '4').substr(1))
                << term << ": \"" << text << "\" is written in its background's colour";
        }
        EXPECT_NE(colourOf(seen["H"], '3'), colourOf(seen["item"], '3')) << term << ": the hot key stands out";
        EXPECT_NE(colourOf(seen["redo"], '3'), colourOf(seen["item"], '3')) << term << ": disabled looks disabled";
        EXPECT_NE(colourOf(seen["redo"], '3'), colourOf(seen["H"], '3')) << term;
    }
}

// The lowest contrast of two colour numbers over the terminals' palettes.
double worstContrast(int f, int b) {
    double worst = 21;
    for (TerminalPalette t : kTerminalPalettes)
        worst = std::min(worst, contrastRatio(terminalPaletteColour(t, f), terminalPaletteColour(t, b)));
    return worst;
}

TEST(TerminalModes, ForegroundsOnOneBackgroundReadAndAreDistinctWhileReadableColoursLast) {
    Palette palette = Palette::fontPalette();
    for (ColourMode mode : {ColourMode::Indexed8, ColourMode::Indexed16}) {
        const bool eight = mode == ColourMode::Indexed8;
        for (int bg = 0; bg < 8; ++bg) {
            std::array<int, 16> fg = foregroundsOn(palette, bg, mode);
            const int background = nearestOf16(palette.colour(bg)) & (eight ? 7 : 15);
            int readable = 0;
            for (int c = 0; c < 16; ++c)
                readable += c != background && !(eight && c == 8) && worstContrast(c, background) >= kLeastContrast;
            for (int a = 0; a < 8; ++a) {
                bool likeBackground = palette.colour(a) == palette.colour(bg);
                EXPECT_EQ(fg[std::size_t(a)] == background, likeBackground) << "fg " << a << " on " << bg;
                EXPECT_EQ(fg[std::size_t(a + 8)], fg[std::size_t(a)]) << "the same palette colour, the same colour";
                if (!likeBackground) {
                    EXPECT_GE(worstContrast(fg[std::size_t(a)], background), kLeastContrast) << "fg " << a << " on " << bg;
                }
                // Seven other colours want one each: shared only when fewer read.
                for (int b = 0; b < a; ++b) {
                    if (readable >= 7 && palette.colour(b) != palette.colour(bg)) {
                        EXPECT_NE(fg[std::size_t(a)], fg[std::size_t(b)]) << "fg " << a << " and " << b << " on " << bg;
                    }
                }
            }
        }
    }
    // The foregrounds drawn on a background take the readable colours first.
    const int drawnOnGrey[] = {0, 2, 7};
    std::array<int, 16> onGrey = foregroundsOn(palette, 4, ColourMode::Indexed8, drawnOnGrey);
    EXPECT_NE(onGrey[2], onGrey[0]) << "the main sign keeps a colour of its own";
    // Where the nearest colours differ already, they are kept.
    std::array<int, 16> onBlue = foregroundsOn(palette, 1, ColourMode::Indexed16);
    EXPECT_EQ(onBlue[2], nearestOf16(palette.colour(2)));
    EXPECT_EQ(onBlue[7], 15);
}

TEST(TerminalModes, TwentyFourRowsAreEnoughAndFewerAskForMoreWithTheWayOut) {
    MemoryTerminal t("xterm-256color", 24, 80);
    ASSERT_TRUE(t) << t.error();
    t->present(screenWithGreeting(24), {});
    EXPECT_FALSE(t->tooSmall());
    EXPECT_TRUE(contains(t.take(), "Привет"));

    t->resize(23, 80);
    EXPECT_TRUE(t->tooSmall());
    std::string frame = t.take();
    EXPECT_TRUE(contains(frame, "Увеличьте окно терминала до 80x24 (сейчас 80x23)"));
    EXPECT_TRUE(contains(frame, "Выход: Ctrl+C или Esc Q"));
    EXPECT_EQ(t->readEvent(100), InputEvent::ofResize());
    // In the language the program chose (its configuration), not only the
    // locale's: told while the notice stands, it is shown anew.
    t->setLanguage(Language::English);
    frame = t.take();
    EXPECT_TRUE(contains(frame, "80x24")) << frame;
    EXPECT_FALSE(contains(frame, "Увеличьте")) << frame;

    struct Row {
        const char* what;
        std::string_view bytes;
        bool quits;
    };
    const Row rows[] = {{"Ctrl+C", "\x03", true}, {"Alt+Q", "\x1bq", true}, {"Esc, then Q", "\x1b", true},
                        {"another key", "x", false}};
    test::forEachCase(rows, &Row::what, [&](const Row& r) {
        t.type(r.bytes);
        if (r.bytes == "\x1b") {
            EXPECT_EQ(t->readEvent(200).kind, InputEvent::Kind::None) << "Esc alone does nothing yet";
            t.type("Q");
        }
        EXPECT_EQ(t->readEvent(200).kind, r.quits ? InputEvent::Kind::Quit : InputEvent::Kind::None) << r.what;
    });
}

TEST(TerminalModes, ShrinkingFromFiftyRowsIsToldToTheProgram) {
    MemoryTerminal t("xterm-256color", 50, 80);
    ASSERT_TRUE(t) << t.error();
    t->present(screenWithGreeting(50), {});
    t->resize(30, 80);
    EXPECT_TRUE(t->tooSmall());
    EXPECT_EQ(t->rowsAvailable(), 30);
    EXPECT_EQ(t->readEvent(100), InputEvent::ofResize());
    t->present(screenWithGreeting(25), {});
    EXPECT_FALSE(t->tooSmall()) << "the program took the mode that fits";
    EXPECT_TRUE(contains(t.take(), "Привет"));
}

TEST(TerminalModes, ColortermTruecolorTakesTheDirectColourVariant) {
    useTestTerminfo();
    struct Row {
        const char* colorterm;
        ColourMode mode;
    };
    for (Row r : {Row{"truecolor", ColourMode::Direct}, Row{"24bit", ColourMode::Direct}, Row{"", ColourMode::Indexed256}}) {
        setenv("COLORTERM", r.colorterm, 1);
        MemoryTerminal t("vtx-256color");
        ASSERT_TRUE(t) << t.error();
        EXPECT_EQ(t->colourMode(), r.mode) << r.colorterm;
        t->present(screenWithGreeting(), {});
        if (r.mode == ColourMode::Direct) {
            EXPECT_TRUE(contains(t.take(), "\x1b[38;2;40;40;40m"));
        }
    }
    setenv("COLORTERM", "truecolor", 1);
    // A type of the tests' own: the host may carry xterm-direct (ncurses-term).
    MemoryTerminal noVariant("vtx-8");
    ASSERT_TRUE(noVariant) << noVariant.error();
    EXPECT_EQ(noVariant->colourMode(), ColourMode::Indexed8) << "no direct variant: as before";
    unsetenv("COLORTERM");
}

TEST(TerminalModes, XtermIsAskedForEscPrefixedAltKeysAndGivenItsModeBack) {
    MemoryTerminal xterm("xterm");
    ASSERT_TRUE(xterm) << xterm.error();
    EXPECT_TRUE(contains(xterm.take(), "\x1b[?1036h"));
    xterm->restore();
    EXPECT_TRUE(contains(xterm.take(), "\x1b[?1036l"));

    MemoryTerminal other("screen");
    ASSERT_TRUE(other) << other.error();
    EXPECT_FALSE(contains(other.take(), "\x1b[?1036h")) << "only xterm knows the mode";
}

TEST(TerminalModes, TerminalsThatCannotShowTheScreenAreRefused) {
    useTestTerminfo();
    struct Row {
        const char* term;
        std::string_view error;
    };
    for (Row r : {Row{"dumb", "cannot place the cursor"}, Row{"vtx-nocup", "cannot place the cursor"},
                  Row{"no-such-terminal", "unknown terminal type \"no-such-terminal\""}}) {
        MemoryTerminal t(r.term);
        EXPECT_FALSE(t) << r.term;
        EXPECT_TRUE(contains(t.error(), r.error)) << r.term << ": " << t.error();
    }
}

}  // namespace
}  // namespace vtx
