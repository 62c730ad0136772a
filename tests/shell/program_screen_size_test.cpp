// veritrax on displays of the sizes a terminal window has: 24 rows with the
// derivation window one row shorter, a display that shrinks under the
// 43/50-row mode, and the user ending the program while nothing can be
// shown.
#include "shell/program.h"

#include <gtest/gtest.h>

#include "shell/menu_bar.h"
#include "shell/program_fixture.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

struct Display {
    explicit Display(int rows) : backend(rows) { console.setSymbolFont(test::symbolFont()); }
    HeadlessBackend backend;
    Console console{backend};
    std::string tree = std::string(VTX_BINARY_DIR) + "/install";
    test::TempFolder work;
    std::string folder = test::folderWithProtocol(work);
    Program p{console, HostPlaces{tree + "/veritrax", folder, folder}};

    void start() {
        backend.press("Enter");
        p.startUp();
        p.loadCurrentLogic();
    }
    std::string row(int r) const { return ScreenDump(console.screen(), test::symbolFont()).textRow(r); }
    int rows() const { return console.screen().rows(); }
};

// Every part of the window where the row count puts it.
void expectLayout(Display& d, int rows) {
    ASSERT_EQ(d.rows(), rows);
    EXPECT_TRUE(d.row(1).starts_with("╒═ Alt H - Help ═")) << d.row(1);
    EXPECT_TRUE(d.row(rows - 7).starts_with("╘═")) << d.row(rows - 7);
    EXPECT_TRUE(d.row(rows - 5).starts_with("╒═")) << d.row(rows - 5);
    EXPECT_TRUE(d.row(rows).starts_with("└") || d.row(rows).starts_with("╘")) << d.row(rows);
    EXPECT_EQ(d.p.context().window.list().height, rows - 9);
    EXPECT_EQ(d.p.context().window.infoRow(), rows - 6);
    EXPECT_EQ(d.p.fontForTests().height, rows > 25 ? 8 : 16);
    EXPECT_EQ(d.p.menuMarks().screenRows, rows);
}

TEST(ProgramScreenSize, TwentyFourRowsShowTheWholeWindowOneRowShorter) {
    Display d(24);
    d.start();
    expectLayout(d, 24);
    EXPECT_TRUE(d.row(2).starts_with("│1    ⊢")) << d.row(2);
    d.p.DispatchMenuCommand(menu::Lines43);
    expectLayout(d, 24);
    EXPECT_TRUE(d.console.bigScreen()) << "the choice is kept for a larger display";
}

TEST(ProgramScreenSize, AShrinkingDisplayFallsBackToTheLargestModeThatFits) {
    Display d(50);
    d.start();
    d.p.DispatchMenuCommand(menu::Lines43);
    expectLayout(d, 50);

    // At the main loop the screen follows at once.
    d.backend.resize(45);
    d.backend.press("Left");
    EXPECT_TRUE(d.p.commandCycle());
    expectLayout(d, 43);
    d.backend.resize(30);
    d.backend.press("Left");
    d.p.commandCycle();
    expectLayout(d, 25);
    d.backend.resize(24);
    d.backend.press("Left");
    d.p.commandCycle();
    expectLayout(d, 24);
    d.backend.resize(60);
    d.backend.press("Left");
    d.p.commandCycle();
    expectLayout(d, 50);

    // In a dialogue it waits for the dialogue to end.
    d.backend.press("Esc");
    d.backend.resize(30);
    d.backend.press("Esc");
    d.p.commandCycle();
    EXPECT_EQ(d.rows(), 50);
    d.backend.press("Left");
    d.p.commandCycle();
    expectLayout(d, 25);
}

TEST(ProgramScreenSize, AskingToQuitWhileNothingCanBeShownEndsTheRunAsQuitDoes) {
    Display d(50);
    d.backend.press("Enter Esc f n");  // the about box, then File/New asks first
    d.backend.requestQuit();
    d.p.run();
    EXPECT_TRUE(d.p.context().state.quitRequested);
    EXPECT_TRUE(d.backend.scriptDone());
    EXPECT_EQ(d.backend.overruns(), 0);
}

TEST(ProgramScreenSize, ADisplayTooSmallForMoreRowsSaysSo) {
    Display d(25);
    d.start();
    d.backend.snapshot();
    d.backend.press("Enter");
    d.p.DispatchMenuCommand(menu::Lines43);
    ASSERT_EQ(d.rows(), 25);
    bool said = false;
    for (int r = 1; r <= 25; ++r)
        said = said || ScreenDump(d.backend.snapshots().at(0)).textRow(r).find("│ Для 43/50 строк окно терминала мало: строк 25 │") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace vtx
