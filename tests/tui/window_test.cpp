// Windows: frame and title, the inside as the current region, and closing
// that puts back the screen, the region and the text attribute.
#include <gtest/gtest.h>

#include "tui/window.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

TEST(Windows, OpenDrawsAndSelectsTheInsideCloseRestores) {
    Screen screen;
    screen.fill(1, 1, 2000, '.', 0x40);
    screen.setWindow({2, 2, 79, 24});
    screen.setTextAttr(0x40);
    WindowStack windows(screen);

    ASSERT_TRUE(windows.open({{5, 3, 16, 6}, kSingleFrame, 0x70, 0x17, 0x1E, std::string(" Имя "_cp866)}));
    ScreenDump dump(screen, SymbolFont{});
    EXPECT_EQ(dump.text({4, 2, 17, 7}), (Rows{
                                            "..............",
                                            ".┌── Имя ───┐.",
                                            ".│          │.",
                                            ".│          │.",
                                            ".└──────────┘.",
                                            "..............",
                                        }));
    EXPECT_EQ(dump.attrs({7, 3, 10, 3})[0], "17 1e 1e 1e");
    EXPECT_EQ(dump.attrs({6, 4, 7, 4})[0], "70 70");
    EXPECT_EQ(screen.window(), (Region{6, 4, 15, 5}));
    EXPECT_EQ(screen.textAttr(), 0x70);

    ASSERT_TRUE(windows.open({{10, 5, 30, 8}, kNoFrame, 0x07, 0, 0, {}}));
    EXPECT_EQ(screen.window(), (Region{10, 5, 30, 8})) << "a frameless window is all inside";
    EXPECT_EQ(windows.depth(), 2);

    ASSERT_TRUE(windows.close());
    EXPECT_EQ(screen.window(), (Region{6, 4, 15, 5}));
    ASSERT_TRUE(windows.close());
    EXPECT_EQ(screen.window(), (Region{2, 2, 79, 24}));
    EXPECT_EQ(screen.textAttr(), 0x40);
    for (const std::string& row : ScreenDump(screen, SymbolFont{}).textRows()) EXPECT_EQ(row, std::string(80, '.'));
    EXPECT_FALSE(windows.close());
}

TEST(Windows, FullStackAndWindowsWithoutInsideAreRefused) {
    Screen screen;
    WindowStack windows(screen);
    EXPECT_FALSE(windows.open({{5, 5, 6, 9}, kDefaultFrame, 0x07, 0x07, 0x07, {}}));  // two columns: frame only
    EXPECT_FALSE(windows.open({{81, 5, 90, 9}, kNoFrame, 0x07, 0x07, 0x07, {}}));       // off the screen
    for (int i = 0; i < WindowStack::kCapacity; ++i) ASSERT_TRUE(windows.open({{1, 1, 10, 10}, kDefaultFrame, 0x07, 0x07, 0x07, {}}));
    EXPECT_FALSE(windows.open({{1, 1, 10, 10}, kDefaultFrame, 0x07, 0x07, 0x07, {}}));
    EXPECT_EQ(windows.depth(), WindowStack::kCapacity);
}

}  // namespace
}  // namespace vtx
