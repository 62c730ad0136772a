// The 9-pin printer model behind vtxescp: where dots land for the control
// codes and escape sequences, and the console font it takes its ROM
// characters from.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "tools/nine_pin_printer.h"

namespace vtx {
namespace {

using namespace std::string_literals;

// A ROM set in which every printable code is one dot: the top needle of
// the first column.
CharacterSet oneDotCharacters() {
    CharacterSet set{};
    for (auto& glyph : set) glyph.columns[0] = 0x80;
    return set;
}

std::vector<std::pair<int, int>> dotsOf(const PrintedPage& page) {
    std::vector<std::pair<int, int>> dots;
    for (const Dot& d : page.dots) dots.emplace_back(d.column, d.row);
    std::sort(dots.begin(), dots.end());
    return dots;
}

TEST(NinePinPrinter, WhereCharactersLand) {
    using Dots = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        std::string job;
        Dots dots;
    } cases[] = {
        {"cells of 12 columns", "ab", {{0, 0}, {12, 0}}},
        {"CR LF starts a line 12 rows down", "a\r\nb", {{0, 0}, {0, 12}}},
        {"LF alone keeps the column", "a\nb", {{0, 0}, {12, 12}}},
        {"ESC 0 sets 1/8 inch", "\x1b" "0a\r\nb", {{0, 0}, {0, 9}}},
        {"ESC A n sets n/72 inch", "\x1b" "A\x05" "a\r\nb", {{0, 0}, {0, 5}}},
        {"ESC J n feeds n/216 inch once", "\x1bJ\x1e" "a", {{0, 10}}},
        {"HT to the next stop of 8", "a\tb", {{0, 0}, {96, 0}}},
        {"parameters are not printed", "\x1bx1\x1b-\x01\x1b%\x00\x00\x1b:\x00\x00\x00" "a"s, {{0, 0}}},
        {"controls print nothing", "\x07\x0e\x7f" "a", {{0, 0}}},
        {"128-159 only after ESC 6", "\x80\x1b" "6\x80\x1b" "7\x80", {{0, 0}}},
        {"160-255 always", "\xa0\xff", {{0, 0}, {12, 0}}},
        {"ESC @ resets the line spacing", "\x1b" "0\x1b@a\r\nb", {{0, 0}, {0, 12}}},
    };
    const CharacterSet rom = oneDotCharacters();
    test::forEachCase(cases, &Case::what, [&](const Case& c) {
        std::vector<PrintedPage> pages = printJob(c.job, rom);
        ASSERT_EQ(pages.size(), 1u) << c.what;
        EXPECT_EQ(dotsOf(pages[0]), c.dots) << c.what;
    });
}

TEST(NinePinPrinter, UserCharactersTheirNeedlesAndTheSetInUse) {
    const CharacterSet rom = oneDotCharacters();
    // "~" defined with the upper needles (attribute 0x88): column 1 all
    // eight, column 10 the lowest only; then with the lower needles (0x08).
    const std::string upper = "\x1b&\x00~~\x88\x00\xff\x00\x00\x00\x00\x00\x00\x00\x00\x01"s;
    const std::string lower = "\x1b&\x00~~\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01"s;
    const std::string select = "\x1b%\x01\x00"s, rom0 = "\x1b%\x00\x00"s;

    auto dots = [&](const std::string& job) { return dotsOf(printJob(job, rom)[0]); };
    std::vector<std::pair<int, int>> wanted;
    for (int n = 0; n < 8; ++n) wanted.emplace_back(1, n);
    wanted.emplace_back(10, 7);
    EXPECT_EQ(dots(upper + select + "~"), wanted);
    EXPECT_EQ(dots(lower + select + "~"), (std::vector<std::pair<int, int>>{{10, 8}})) << "needle 9";
    EXPECT_EQ(dots(upper + select + "~" + rom0 + "~"), (std::vector<std::pair<int, int>>{
                                                           {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6},
                                                           {1, 7}, {10, 7}, {12, 0}}))
        << "ESC % 0 goes back to the ROM characters";
    EXPECT_TRUE(dots(select + "a").empty()) << "the user-defined set starts blank";
    EXPECT_EQ(dots("\x1b:\x00\x00\x00"s + select + "a"), (std::vector<std::pair<int, int>>{{0, 0}}))
        << "ESC : copies the ROM characters";
    EXPECT_TRUE(dots("\x1b&\x00~"s).empty()) << "a cut-off definition ends the job quietly";
}

TEST(NinePinPrinter, LinesWrapAndPagesBreak) {
    const CharacterSet rom = oneDotCharacters();
    std::vector<PrintedPage> pages = printJob(std::string(81, 'a'), rom);
    ASSERT_EQ(pages.size(), 1u);
    const Dot last = pages[0].dots.back();
    EXPECT_EQ(std::make_pair(last.column, last.row), std::make_pair(0, 12)) << "the 81st character starts a new line";

    std::string sixtyOneLines;
    for (int i = 0; i < 61; ++i) sixtyOneLines += "a\r\n";
    pages = printJob(sixtyOneLines, rom);
    ASSERT_EQ(pages.size(), 2u) << "60 lines of 1/6 inch fill the 10 inches of a page";
    EXPECT_EQ(pages[0].dots.size(), 60u);
    EXPECT_EQ(dotsOf(pages[1]), (std::vector<std::pair<int, int>>{{0, 0}}));

    EXPECT_EQ(printJob("a\f", rom).size(), 1u) << "a final form feed adds no blank page";
    EXPECT_EQ(printJob("a\fb", rom).size(), 2u);
    EXPECT_EQ(printJob("", rom).size(), 1u);
}

TEST(PsfFont, TheConsoleFontGivesGlyphsForLatinAndCyrillic) {
    const std::string bytes = test::hostFileBytes(std::string(VTX_BINARY_DIR) + "/install/vtxescp.psf");
    std::optional<PsfFont> font = readPsfFont(bytes);
    ASSERT_TRUE(font) << "vtxescp.psf beside the program";
    EXPECT_EQ(font->width, 8);
    EXPECT_EQ(font->height, 8);
    const CharacterSet rom = romCharacters(*font);
    auto inked = [&](std::uint8_t byte) {
        return std::any_of(rom[byte].columns.begin(), rom[byte].columns.end(), [](auto c) { return c != 0; });
    };
    for (std::uint8_t byte : {std::uint8_t('A'), std::uint8_t('~'), std::uint8_t(0x80), std::uint8_t(0x9f),
                              std::uint8_t(0xa0), std::uint8_t(0xef), std::uint8_t(0xf1)})
        EXPECT_TRUE(inked(byte)) << int(byte);
    EXPECT_FALSE(inked(' '));
    EXPECT_NE(rom['B'].columns, rom[0x81].columns) << "Latin B and Cyrillic Б";
    // The font's table gives Г, П and Ф pieces of box drawing: no capital
    // may look like one, and Г and П carry their bar on the top needle.
    for (std::uint8_t letter = 0x80; letter < 0xA0; ++letter)
        for (std::uint8_t box = 0xB0; box < 0xE0; ++box)
            EXPECT_NE(rom[letter].columns, rom[box].columns) << "letter " << int(letter) << ", box drawing " << int(box);
    for (std::uint8_t letter : {std::uint8_t(0x83), std::uint8_t(0x8F)}) {
        int topped = 0;
        for (std::uint8_t column : rom[letter].columns) topped += (column & 0x80) != 0;
        EXPECT_GE(topped, 6) << "the bar of " << int(letter);
    }

    for (std::string junk : {""s, "\x36\x04"s, "\x36\x04\x00\x08"s, std::string("\x72\xb5\x4a\x86", 4) + "xx"})
        EXPECT_FALSE(readPsfFont(junk)) << junk.size();
    EXPECT_FALSE(readPsfFont(bytes.substr(0, 1000))) << "cut short";
}

}  // namespace
}  // namespace vtx
