// The text writer: the mark switches, the symbol prefix, field widths, the
// right alignment, window-relative writes and the display width.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/text_writer.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

struct Case {
    const char* what;
    std::string text;
    int column;
    int width;
    std::string shows;  // columns 1..12 of the row, UTF-8
    std::string attrs;  // their attributes
};

const Case kCases[] = {
    {"a symbol after a letter", "A\xFF\x85", 1, kTextWidth, "A∀          ", "40 48 07 07 07 07 07 07 07 07 07 07"},
    {"mark switches", "ab\x01" "cd\x02" "ef", 1, kTextWidth, "abcdef      ", "40 40 42 42 40 40 07 07 07 07 07 07"},
    {"a symbol in the mark attribute", "\x01\xFF\x85\x02x", 1, kTextWidth, "∀x          ",
     "4a 40 07 07 07 07 07 07 07 07 07 07"},
    {"width pads with blanks", "ab", 2, 5, " ab         ", "07 40 40 40 40 40 07 07 07 07 07 07"},
    {"width cuts", "abcdefgh", 1, 3, "abc         ", "40 40 40 07 07 07 07 07 07 07 07 07"},
    {"switches take no column", "\x01" "ab", 1, 3, "ab          ", "42 42 40 07 07 07 07 07 07 07 07 07"},
    {"right-aligned: ends just before column 10", "abc", -10, kTextWidth, "      abc   ",
     "07 07 07 07 07 07 40 40 40 07 07 07"},
    {"right-aligned field", "ab", -10, 5, "    ab      ", "07 07 07 07 40 40 40 40 40 07 07 07"},
    {"a prefix at the end makes nothing", "ab\xFF", 1, kTextWidth, "ab          ",
     "40 40 07 07 07 07 07 07 07 07 07 07"},
    {"width 0 writes nothing", "abc", 1, 0, "            ", "07 07 07 07 07 07 07 07 07 07 07 07"},
};

TEST(WriteText, Cases) {
    test::forEachCase(kCases, &Case::what, [&](const Case& c) {
        Screen screen;
        WriteText(screen, c.text, 2, c.column, 0x40, 0x42, c.width);
        ScreenDump dump(screen, test::symbolFont());
        EXPECT_EQ(dump.text({1, 2, 12, 2})[0], c.shows) << c.what;
        EXPECT_EQ(dump.attrs({1, 2, 12, 2})[0], c.attrs) << c.what;
        EXPECT_EQ(dump.textRow(1), std::string(80, ' ')) << c.what;
    });
}

TEST(WriteText, LongTextRunsOnIntoTheNextRow) {
    Screen screen;
    WriteText(screen, "abcd", 1, 79, 0x40, 0x42, kTextWidth);
    ScreenDump dump(screen, SymbolFont{});
    EXPECT_EQ(dump.text({79, 1, 80, 1})[0], "ab");
    EXPECT_EQ(dump.text({1, 2, 2, 2})[0], "cd");
}

TEST(WriteWindowText, RowAndColumnCountFromTheWindowsCorner) {
    Screen screen;
    screen.setWindow({11, 5, 30, 10});
    WriteWindowText(screen, "xy", 2, 3, 0x14, 0x12, kTextWidth);
    WriteWindowText(screen, "\x01" "z", 1, -20, 0x14, 0x12, 4);  // ends before window column 20
    ScreenDump dump(screen, SymbolFont{});
    EXPECT_EQ(dump.text({13, 6, 14, 6})[0], "xy");
    EXPECT_EQ(dump.text({26, 5, 29, 5})[0], "z   ");
    EXPECT_EQ(dump.attrs({26, 5, 30, 5})[0], "12 14 14 14 07");
}

TEST(DisplayWidth, IsTheLengthLessTheSymbolPrefixes) {
    EXPECT_EQ(DisplayWidth("A\xFF\x85"), 2);
    EXPECT_EQ(DisplayWidth("\xFF\x85\xFF\x9C"), 2);
    EXPECT_EQ(DisplayWidth("abc"), 3);
    EXPECT_EQ(DisplayWidth(""), 0);
}

}  // namespace
}  // namespace vtx
