#include "shell/screen_fonts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "support/host_files.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

const std::string kTree = std::string(VTX_BINARY_DIR) + "/install";

struct Fonts : ::testing::Test {
    test::TestKit t;
    FileSystem files{HostPlaces{kTree + "/veritrax", kTree, kTree}};
    Configuration config = defaultConfiguration(files.programPath());
};

TEST_F(Fonts, TheScreenSizeChoosesTheFont) {
    ScreenFont font = LoadScreenFont(t.console, files, config);
    EXPECT_EQ(font.height, 16);
    EXPECT_EQ(font.glyphs.size(), 4096u);
    t.console.screen().setRows(50);
    font = LoadScreenFont(t.console, files, config);
    EXPECT_EQ(font.height, 8);
    EXPECT_EQ(font.glyphs.size(), 2048u);
    // The glyph of ∀ (0x85) has ink, the symbol font shows its sign.
    bool ink = false;
    for (int row = 0; row < 8; ++row) ink = ink || font.glyphs[0x85 * 8 + std::size_t(row)] != 0;
    EXPECT_TRUE(ink);
    t.console.screen().put(1, 1, Cell{0x85, 0x0F});
    EXPECT_EQ(t.now().textRow(1).substr(0, 3), "∀");
}

TEST_F(Fonts, AMissingFontEndsTheProgram) {
    config.font8x16 = "NOSUCH.FNT";
    std::string path = testing::TempDir() + "vtx-font-fatal-output-XXXXXX";
    int made = mkstemp(path.data());
    ASSERT_GE(made, 0);
    close(made);
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 1);
            LoadScreenFont(t.console, files, config);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::hostFileBytes(path), "Fatal Error:Font file not found: NOSUCH.FNT\n");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace vtx
