// Message boxes: the geometry of the algorithm, the attributes, the title,
// the buttons' keys and mouse, and the screen put back afterwards.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/message_box.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

// A screen that shows whether the box put back what it covered.
void fillBackground(Screen& screen) {
    for (int row = 1; row <= screen.rows(); ++row) screen.fill(row, 1, 80, '.', 0x40);
}

TEST(MessageBox, AskWithAShortTextIsAsWideAsItsButtons) {
    test::TestKit t;
    fillBackground(t.kit.screen());
    std::vector<Cell> before(t.kit.screen().cells().begin(), t.kit.screen().cells().end());
    t.backend.snapshot();
    t.backend.press("Enter");

    EXPECT_TRUE(Ask(t.kit, "Выйти ?"_cp866));

    ASSERT_EQ(t.backend.snapshots().size(), 1u);
    const ScreenDump& box = t.backend.snapshots()[0];
    // " Yes " and " No " need 11 columns: w = 14, from column 34 to 48.
    EXPECT_EQ(box.text({33, 9, 49, 16}), (Rows{
                                              ".................",
                                              ".╒═════════════╕.",
                                              ".│             │.",
                                              ".│   Выйти ?   │.",
                                              ".│             │.",
                                              ".│  Yes   No   │.",
                                              ".╘═════════════╛.",
                                              ".................",
                                          }));
    EXPECT_EQ(box.attrs({34, 10, 48, 10})[0], "67 67 67 67 67 67 67 67 67 67 67 67 67 67 67");
    EXPECT_EQ(box.attrs({34, 12, 48, 12})[0], "67 62 62 62 62 62 62 62 62 62 62 62 62 62 67");
    EXPECT_EQ(box.attrs({34, 14, 48, 14})[0], "67 62 07 07 07 07 07 62 62 62 62 62 62 62 67")
        << "the first button is selected";

    std::vector<Cell> after(t.kit.screen().cells().begin(), t.kit.screen().cells().end());
    EXPECT_EQ(after, before) << "the screen under the box is back";
    EXPECT_EQ(t.kit.windows.depth(), 0);
}

TEST(MessageBox, ButtonsAnswerToKeysAndTheMouse) {
    struct Case {
        const char* what;
        const char* keys;
        int button;
    };
    const Case cases[] = {
        {"Enter on the first", "Enter", 1},
        {"Space on the first", "Space", 1},
        {"Right moves to the second", "Right Enter", 2},
        {"round and back", "Right Right Left Enter", 2},
        {"End and Home", "End Home Space", 1},
        {"hot key N", "n", 2},
        {"hot key Y, upper case", "Y", 1},
        {"Esc cancels", "Esc", 0},
        {"a key without meaning is ignored", "x F3 Enter", 1},
    };
    test::forEachCase(cases, &Case::what, [&](const Case& c) {
        test::TestKit t;
        t.backend.press(c.keys);
        EXPECT_EQ(MessageBox(t.kit, {{std::string("Продолжить ?"_cp866)}, {" Yes ", " No "}, {}}), c.button) << c.what;
        EXPECT_TRUE(t.backend.scriptDone()) << c.what;
    });

    // The box is x1 = 34 .. x2 = 48, its buttons on row 14: " Yes " at 36..40,
    // " No " at 42..45.
    struct Click {
        const char* what;
        MouseButton button;
        int column, row;
        int result;
    };
    const Click clicks[] = {
        {"left on No", MouseButton::Left, 43, 14, 2},
        {"left on Yes", MouseButton::Left, 36, 14, 1},
        {"right anywhere cancels", MouseButton::Right, 5, 5, 0},
    };
    test::forEachCase(clicks, &Click::what, [&](const Click& c) {
        test::TestKit t;
        t.backend.click(c.button, c.column, c.row);
        EXPECT_EQ(MessageBox(t.kit, {{std::string("Продолжить ?"_cp866)}, {" Yes ", " No "}, {}}), c.result) << c.what;
    });

    test::TestKit t;
    t.backend.click(MouseButton::Left, 41, 14);  // between the buttons: nothing
    t.backend.press("Right Enter");
    EXPECT_FALSE(Ask(t.kit, "Продолжить ?"_cp866));
}

TEST(MessageBox, InformAnswersToItsHotKeyO) {
    test::TestKit t;
    t.backend.press("o");
    EXPECT_EQ(Inform(t.kit, "Вывод завеpшен"_cp866), 1);
}

TEST(MessageBox, AboutBoxShowsNameAndVersion) {
    test::TestKit t;
    t.backend.snapshot();
    t.backend.press("Enter");
    ShowAbout(t.kit);
    EXPECT_EQ(t.backend.snapshots()[0].text({34, 10, 48, 16}), (Rows{
                                                                    "╒═════════════╕",
                                                                    "│             │",
                                                                    "│  VERITRAX   │",
                                                                    "│ Версия 2.1R │",
                                                                    "│             │",
                                                                    "│     Ok      │",
                                                                    "╘═════════════╛",
                                                                }));
}

TEST(MessageBox, TitleSitsInTheTopEdgeInItsOwnAttribute) {
    test::TestKit t;
    t.backend.snapshot();
    t.backend.press("Esc");
    EXPECT_FALSE(Ask(t.kit, "Вывод будет уничтожен !"_cp866, " Внимание ! "_cp866));
    const ScreenDump& box = t.backend.snapshots()[0];
    EXPECT_EQ(box.text({28, 10, 54, 10})[0], "╒══════ Внимание ! ═══════╕");
    EXPECT_EQ(box.attrs({34, 10, 36, 10})[0], "67 62 62");

    // A longer title is cut to 20 characters.
    t.backend.snapshot();
    t.backend.press("Esc");
    MessageBox(t.kit, {{std::string("Вывод будет уничтожен !"_cp866)}, {" Yes ", " No "}, " 123456789012345678901234 "});
    EXPECT_EQ(t.backend.snapshots()[1].text({28, 10, 54, 10})[0], "╒══ 1234567890123456789═══╕");
}

TEST(MessageBox, CentresOnTallerScreensAndKeepsLongTextOnTheScreen) {
    test::TestKit t;
    t.console.setScreenSize(true);  // 50 rows on the headless display
    t.backend.snapshot();
    t.backend.press("Enter");
    Inform(t.kit, "Файл не найден"_cp866);
    // h = 5, y1 = (49 - 5) / 2 + 1 = 23.
    EXPECT_EQ(t.backend.snapshots()[0].text({32, 23, 49, 23})[0], "╒════════════════╕");

    test::TestKit wide;
    wide.backend.snapshot();
    wide.backend.press("Enter");
    EXPECT_EQ(MessageBox(wide.kit, {{std::string(100, 'w'), "a", "b", "c", "d", "sixth line"}, {" Ok "}, {}}), 1);
    const ScreenDump& box = wide.backend.snapshots()[0];
    std::string edge;
    for (int i = 0; i < 78; ++i) edge += "═";
    EXPECT_EQ(box.text({1, 8, 80, 8})[0], "╒" + edge + "╕");
    EXPECT_EQ(box.text({1, 10, 80, 10})[0], "│ " + std::string(76, 'w') + " │");
    EXPECT_EQ(box.text({1, 17, 80, 17})[0], "╘" + edge + "╛") << "five lines at most";
    for (const std::string& row : box.textRows()) EXPECT_EQ(row.find("sixth"), std::string::npos);
}

TEST(MessageBox, HelpRequestGoesToTheKitsHelpHook) {
    test::TestKit t;
    std::vector<std::pair<int, int>> requests;
    t.kit.help = [&](int kind, int topic) { requests.emplace_back(kind, topic); };
    t.backend.press("F1 Alt+H Enter");
    Inform(t.kit, "Нет ни одного файла"_cp866);
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{kHelpFromMenu, 0}, {kHelpFromMenu, 0}}));
}

}  // namespace
}  // namespace vtx
