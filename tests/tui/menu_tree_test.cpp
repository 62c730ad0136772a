// The menu tree, built like the program's menu bar: moving along the bar
// and in the boxes, hot keys with the duplicate letters of the File,
// Aliases, Construct and View boxes, disabled items, Esc levels, the
// display hook's marks, help and the mouse.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/menu_tree.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

struct Row {
    int level;  // 0 bar item, 1 box item, 2 item of a box inside a box
    const char* text;
    int position;
    int hotKey;
    int code;
    int boxLeft = 0;  // the box the item opens, if any
    int boxTop = 0;
};

// A menu of the program's shape (its bar and boxes as they were when the
// kit was written), for the kit's own mechanics; the program's menu itself
// is tested against the commands in tests/shell/menu_bar_test.cpp.
const Row kTree[] = {
    {0, "File", 5, 1, 2, 4, 2},
    {1, "New", 1, 1, 12},
    {1, "Modify", 2, 1, 16},
    {1, "Open", 3, 1, 13},
    {1, "Save", 4, 1, 90},
    {1, "Save as", 5, 3, 91},
    {1, "Save Tree", 6, 6, 11},
    {1, "Logic", 7, 1, 50},
    {1, "Aliases", 8, 1, 18, 6, 11},
    {2, "New", 1, 1, 81},
    {2, "Modify", 2, 1, 82},
    {2, "Open", 3, 1, 83},
    {2, "Save as", 4, 1, 84},
    {2, "Merge", 5, 1, 85},
    {1, "Export", 9, 2, 14},
    {1, "Print", 10, 1, 15},
    {0, "Construct", 15, 1, 3, 14, 2},
    {1, "Undo", 1, 1, 92},
    {1, "Redo", 2, 1, 93},
    {1, "Apply Rule", 3, 1, 94},
    {1, "Minimize", 4, 1, 17},
    {1, "Renumber", 5, 1, 10},
    {0, "View", 31, 1, 71, 30, 2},
    {1, "Full      Ctrl+F", 1, 1, 67},
    {1, "Short     Ctrl+S", 2, 1, 68},
    {1, "Graph     Ctrl+G", 3, 1, 69},
    {1, "Alias     Ctrl+A", 4, 1, 80},
    {1, "Screen size", 5, 1, 70, 33, 8},
    {2, "25 line display", 1, 1, 62},
    {2, "43/50 line display", 2, 1, 63},
    {0, "Tools", 48, 1, 4, 47, 2},
    {1, "Remark", 1, 1, 21},
    {1, "Filter ", 2, 1, 65},
    {1, "Unification", 3, 1, 66},
    {1, "Generalization", 4, 1, 64},
    {1, "Auto Minimize", 5, 6, 74},
    {1, "Config Auto Save", 6, 8, 73},
    {1, "Save Config", 7, 6, 72},
    {0, "Help", 60, 1, 5, 59, 2},
    {1, "Contents", 1, 1, 190},
    {1, "Help On Help", 2, 1, 100},
    {1, "About VERITRAX", 3, 1, 95},
    {0, "Quit ", 72, 1, 200},
};

// Builds the tree from the table: a row that opens a box is followed by the
// rows of that box, one level deeper.
MenuTree buildTree(MenuDisplayHook hook = {}) {
    MenuTree tree(std::move(hook));
    EXPECT_TRUE(tree.openBox({1, 1, MenuOrientation::Horizontal, kNoFrame, MenuColours{}, {}}));
    tree.setWidth(80);
    int level = 0;
    for (const Row& row : kTree) {
        for (; level > row.level; --level) EXPECT_TRUE(tree.closeBox());
        EXPECT_TRUE(tree.addItem({row.text, row.position, row.hotKey, row.code}));
        if (row.boxLeft) {
            EXPECT_TRUE(tree.openBox({row.boxLeft, row.boxTop, MenuOrientation::Vertical, kSingleFrame,
                                      MenuColours{}, {}}));
            ++level;
        }
    }
    for (; level > 0; --level) EXPECT_TRUE(tree.closeBox());
    EXPECT_TRUE(tree.closeBox());
    EXPECT_TRUE(tree.finish());
    tree.setEnabled(93, false);  // Redo, as the program starts
    return tree;
}

MenuChoice run(test::TestKit& t, MenuTree& tree, const char* keys) {
    t.backend.press(keys);
    MenuChoice choice = tree.choose(t.kit);
    tree.erase(t.kit);
    return choice;
}

TEST(MenuTree, KeysAndHotKeysChooseCodes) {
    struct Case {
        const char* keys;
        int code;
    };
    const Case cases[] = {
        {"Enter Enter", 12},               // File opens, New is highlighted
        {"Down Down Enter", 16},           // Down on the bar opens the box too
        {"f m", 16},                       // Modify, not Merge of the inner box
        {"F M", 16},                       // capitals alike
        {"f v", 91},                       // a hot key that is not the first letter
        {"f a m", 82},                     // Modify before Merge
        {"f a End Enter", 85},
        {"f a Up Space", 85},              // Up from the first goes round
        {"c r", 10},                       // Redo is disabled: Renumber
        {"c Down Enter Down Enter", 94},   // Enter on the disabled Redo does nothing
        {"v s", 68},                       // Short before Screen size
        {"v End Enter 4", 63},
        {"v End Enter Home Enter", 62},
        {"Right Right Enter Down Enter", 68},
        {"f Right Enter", 92},             // from an open box to the neighbour's box
        {"f a Right Enter", 92},           // also from a box inside a box
        {"c Left Home Enter", 12},
        {"f Left Enter", 200},             // round to Quit, which opens nothing
        {"q", 200},
        {"x Esc", 0},                      // no bar item has X
        {"Esc", 0},
        {"MouseRightDown", 0},
        {"f Esc Esc", 0},
        {"f a Esc n", 12},                 // Esc leaves the inner box only
        {"f a MouseRightDown MouseRightDown c u", 92},
    };
    test::forEachCase(cases, &Case::keys, [&](const Case& c) {
        test::TestKit t;
        MenuTree tree = buildTree();
        MenuChoice choice = run(t, tree, c.keys);
        EXPECT_EQ(choice.code, c.code) << c.keys;
        EXPECT_TRUE(t.backend.scriptDone()) << c.keys;
        EXPECT_EQ(t.backend.overruns(), 0) << c.keys;
    });
}

TEST(MenuTree, EscClosesOneLevelAtATime) {
    test::TestKit t;
    MenuTree tree = buildTree();
    t.backend.press("f a");
    t.backend.snapshot();
    t.backend.press("Esc");
    t.backend.snapshot();
    t.backend.press("Esc");
    t.backend.snapshot();
    t.backend.press("Esc");
    EXPECT_EQ(tree.choose(t.kit).code, 0);
    const auto& shots = t.backend.snapshots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].text({4, 10, 17, 17}), (Rows{
                                                  "│ Aliases   │ ",
                                                  "│ ┌─────────┐ ",
                                                  "│ │ New     │ ",
                                                  "└─│ Modify  │ ",
                                                  "  │ Open    │ ",
                                                  "  │ Save as │ ",
                                                  "  │ Merge   │ ",
                                                  "  └─────────┘ ",
                                              }))
        << "the Aliases box over the File box";
    EXPECT_EQ(shots[1].text({4, 10, 17, 13}), (Rows{
                                                  "│ Aliases   │ ",
                                                  "│ Export    │ ",
                                                  "│ Print     │ ",
                                                  "└───────────┘ ",
                                              }))
        << "the File box as it was";
    EXPECT_EQ(shots[2].textRow(2), std::string(80, ' ')) << "only the bar is left";
    EXPECT_EQ(shots[2].textRow(1).substr(0, 20), "    File      Constr");
    EXPECT_EQ(tree.openDepth(), 1);
    tree.erase(t.kit);
    EXPECT_EQ(tree.openDepth(), 0);
    EXPECT_EQ(t.now().textRow(1), std::string(80, ' ')) << "erased, the screen is back";
}

TEST(MenuTree, TheDisplayHookMarksItemsWhenTheyAreDrawn) {
    test::TestKit t;
    int viewStyle = 1;
    MenuTree tree = buildTree([&](std::string_view text, int code) {
        std::string shown(text);
        if (code >= 67 && code <= 69 && code - 67 == viewStyle) shown[0] = '\xFB';
        return shown;
    });
    t.kit.help = [&](int, int) { viewStyle = 0; };  // the switch changes while the menu is up
    t.backend.press("v");
    t.backend.snapshot();
    t.backend.press("F1");
    t.backend.snapshot();
    t.backend.press("Esc Esc");
    EXPECT_EQ(tree.choose(t.kit).code, 0);
    const auto& shots = t.backend.snapshots();
    EXPECT_EQ(shots[0].text({30, 2, 49, 5}), (Rows{
                                                 "┌──────────────────┐",
                                                 "│ Full      Ctrl+F │",
                                                 "│√Short     Ctrl+S │",
                                                 "│ Graph     Ctrl+G │",
                                             }));
    EXPECT_EQ(shots[0].attrs({31, 3, 32, 3})[0], "17 17") << "the first item highlighted";
    EXPECT_EQ(shots[0].attrs({31, 4, 32, 4})[0], "70 70");
    EXPECT_EQ(shots[1].text({30, 3, 49, 4}), (Rows{
                                                 "│√Full      Ctrl+F │",
                                                 "│ Short     Ctrl+S │",
                                             }));
}

TEST(MenuTree, HelpGetsKind3AndTheHighlightedCode) {
    test::TestKit t;
    MenuTree tree = buildTree();
    std::vector<std::pair<int, int>> help;
    t.kit.help = [&](int kind, int topic) { help.emplace_back(kind, topic); };
    EXPECT_EQ(run(t, tree, "F1 f Down F1 Alt+H a MouseMiddleDown Esc Esc Esc").code, 0);
    EXPECT_EQ(help, (std::vector<std::pair<int, int>>{{3, 2}, {3, 16}, {3, 16}, {3, 81}}));
}

TEST(MenuTree, TheMouseOpensBoxesAndPicksItems) {
    test::TestKit t;
    MenuTree tree = buildTree();
    t.backend.click(MouseButton::Left, 32, 1);  // "View" on the bar
    t.backend.snapshot();
    t.backend.click(MouseButton::Left, 6, 1);   // "File": its box instead
    t.backend.snapshot();
    t.backend.click(MouseButton::Left, 50, 12); // nothing there
    t.backend.click(MouseButton::Left, 8, 4);   // "Modify" in the File box
    MenuChoice choice = tree.choose(t.kit);
    EXPECT_EQ(choice.code, 16);
    EXPECT_EQ(choice.lastKey, keys::MouseLeftDown);
    const auto& shots = t.backend.snapshots();
    EXPECT_EQ(shots[0].text({30, 2, 37, 3}), (Rows{"┌───────", "│ Full  "}));
    EXPECT_EQ(shots[1].text({30, 2, 37, 3}), (Rows{"        ", "        "})) << "the View box closed";
    EXPECT_EQ(shots[1].text({4, 2, 9, 3}), (Rows{"┌─────", "│ New "}));
    tree.erase(t.kit);

    t.backend.click(MouseButton::Left, 6, 1);
    t.backend.click(MouseButton::Left, 8, 10);  // "Aliases" opens its box
    t.backend.click(MouseButton::Left, 9, 16);  // "Merge"
    EXPECT_EQ(tree.choose(t.kit).code, 85);
    tree.erase(t.kit);

    t.backend.click(MouseButton::Left, 16, 1);  // "Construct"
    t.backend.click(MouseButton::Left, 16, 4);  // the disabled "Redo": nothing
    t.backend.click(MouseButton::Left, 73, 1);  // "Quit "
    EXPECT_EQ(tree.choose(t.kit).code, 200);
    tree.erase(t.kit);
}

TEST(MenuTree, ABrokenBuildCannotBeChosenFrom) {
    test::TestKit t;
    MenuTree tree;
    EXPECT_FALSE(tree.addItem({"File", 5, 1, 2})) << "no box yet";
    EXPECT_TRUE(tree.openBox({1, 1, MenuOrientation::Horizontal, kNoFrame, MenuColours{}, {}}));
    EXPECT_FALSE(tree.openBox({4, 2, MenuOrientation::Vertical, kSingleFrame, MenuColours{}, {}})) << "no item to hang a box under";
    EXPECT_FALSE(tree.finish());
    EXPECT_EQ(tree.choose(t.kit).code, 0);
    EXPECT_FALSE(t.backend.presented()) << "nothing shown";

    MenuTree open;
    open.openBox({1, 1, MenuOrientation::Horizontal, kNoFrame, MenuColours{}, {}});
    open.addItem({"File", 5, 1, 2});
    EXPECT_FALSE(open.finish()) << "the bar was not closed";
    EXPECT_FALSE(open.setEnabled(99, false));
}

}  // namespace
}  // namespace vtx
