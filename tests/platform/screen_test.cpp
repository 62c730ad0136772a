// The screen buffer: writes that run on like screen memory, the window
// region's clear and scrolls, saved rectangles, the text modes, the palette.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"
#include "support/test_case.h"

namespace vtx {
namespace {

std::string rowText(const Screen& s, int row, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c) out += char(s.at(row, c).ch);
    return out;
}

TEST(Screen, WritesRunOnIntoTheNextRowAndStopAtTheEnd) {
    Screen s;
    s.writeBytes(1, 78, "abcde", 0x1E);
    EXPECT_EQ(rowText(s, 1, 78, 80), "abc");
    EXPECT_EQ(rowText(s, 2, 1, 2), "de");
    EXPECT_EQ(s.at(2, 1).attr, 0x1E);

    s.writeBytes(25, 79, "xyz", 0x07);  // the last cell is the last written
    EXPECT_EQ(rowText(s, 25, 79, 80), "xy");

    s.fill(0, 80, 3, '#', 0x70);  // from before the screen: only what lands on it
    EXPECT_EQ(rowText(s, 1, 1, 2), "##");
    EXPECT_EQ(s.at(1, 3).ch, ' ');
}

TEST(Screen, ClearAndScrollWorkInsideTheWindowWithTheTextAttribute) {
    Screen s;
    for (int row = 1; row <= 5; ++row) s.writeBytes(row, 1, std::string(10, char('0' + row)), 0x07);
    ASSERT_TRUE(s.setWindow({3, 2, 6, 4}));
    s.setTextAttr(0x40);

    s.scrollUp();
    EXPECT_EQ(rowText(s, 2, 1, 10), "2233332222");
    EXPECT_EQ(rowText(s, 3, 1, 10), "3344443333");
    EXPECT_EQ(rowText(s, 4, 1, 10), "44    4444");
    EXPECT_EQ(s.at(4, 3).attr, 0x40);
    EXPECT_EQ(s.at(4, 7).attr, 0x07);

    s.scrollDown();
    EXPECT_EQ(rowText(s, 2, 1, 10), "22    2222");
    EXPECT_EQ(rowText(s, 3, 1, 10), "3333333333");
    EXPECT_EQ(rowText(s, 4, 1, 10), "4444444444");

    s.clearWindow();
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(rowText(s, row, 3, 6), "    ");
    EXPECT_EQ(rowText(s, 1, 1, 10), "1111111111");
    EXPECT_EQ(rowText(s, 5, 1, 10), "5555555555");
}

TEST(Screen, WindowIsClippedToTheScreenAndAnEmptyOneRefused) {
    Screen s;
    ASSERT_TRUE(s.setWindow({70, 20, 90, 30}));
    EXPECT_EQ(s.window(), (Region{70, 20, 80, 25}));
    EXPECT_FALSE(s.setWindow({10, 5, 9, 5}));
    EXPECT_EQ(s.window(), (Region{70, 20, 80, 25}));
}

TEST(Screen, SavedRectangleComesBackAsItWas) {
    Screen s;
    s.writeBytes(3, 1, "0123456789", 0x17);
    SavedRect saved = s.save({3, 3, 6, 4});
    s.fill(3, 1, 160, '*', 0x62);
    s.restore(saved);
    EXPECT_EQ(rowText(s, 3, 1, 8), "**2345**");
    EXPECT_EQ(s.at(3, 4).attr, 0x17);
    EXPECT_EQ(s.at(4, 3).ch, ' ');
    EXPECT_EQ(s.at(4, 3).attr, 0x07);

    // A rectangle saved on 50 rows and put back on 25 keeps what still fits.
    Screen tall(50);
    tall.fill(24, 1, 80 * 3, 'T', 0x07);
    SavedRect low = tall.save({1, 24, 80, 26});
    Screen shortScreen;
    shortScreen.restore(low);
    EXPECT_EQ(shortScreen.at(25, 80).ch, 'T');
}

TEST(Screen, TextModesAre24_25_43And50RowsAndStartBlank) {
    Screen s;
    s.fill(1, 1, 2000, 'x', 0x1F);
    s.setWindow({2, 2, 10, 10});
    for (int rows : {43, 50, 24, 25}) {
        ASSERT_TRUE(s.setRows(rows));
        EXPECT_EQ(s.rows(), rows);
        EXPECT_EQ(s.cells().size(), std::size_t(rows * 80));
        EXPECT_EQ(s.window(), (Region{1, 1, 80, rows}));
        EXPECT_EQ(s.at(rows, 80), Cell{});
    }
    EXPECT_FALSE(s.setRows(23));
    EXPECT_EQ(s.rows(), 25);
}

TEST(Palette, FontPaletteGivesTheEightColoursTwice) {
    struct Row {
        int index;
        Rgb rgb;
    };
    const Row rows[] = {
        {0, {0, 0, 0}},       {1, {0, 0, 170}},       {2, {255, 255, 85}},  {3, {85, 85, 85}},
        {4, {170, 170, 170}}, {5, {85, 255, 255}},    {6, {255, 85, 85}},   {7, {255, 255, 255}},
    };
    Palette p = Palette::fontPalette();
    test::forEachCase(rows, &Row::index, [&](const Row& r) {
        EXPECT_EQ(p.colour(r.index), r.rgb) << r.index;
        EXPECT_EQ(p.colour(r.index + 8), r.rgb) << r.index + 8;
    });
    // The adapter's own palette until then: brown at 6, bright colours above 7.
    Palette standard;
    EXPECT_EQ(standard.colour(6), (Rgb{170, 85, 0}));
    EXPECT_EQ(standard.colour(14), (Rgb{255, 255, 85}));
}

}  // namespace
}  // namespace vtx
