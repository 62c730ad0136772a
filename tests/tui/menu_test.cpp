// One box of the menu kit: layout, moving, hot keys, disabled items, the
// display hook, help, the mouse and the caller's exit keys.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/menu.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

MenuBox fileBox() {
    MenuBox box(10, 3, MenuOrientation::Vertical, kSingleFrame, MenuColours{});
    box.addItem({"New", 1, 1, 12});
    box.addItem({"Modify", 2, 1, 16});
    box.addItem({"Merge", 3, 1, 85});
    return box;
}

MenuResult run(test::TestKit& t, MenuBox& box, const char* keys, std::span<const Key> exits = {}) {
    t.backend.press(keys);
    MenuResult r = box.choose(t.kit, exits);
    box.erase(t.kit);
    return r;
}

TEST(Menu, VerticalBoxShowsItsItemsInAFrame) {
    test::TestKit t;
    MenuBox box = fileBox();
    t.backend.snapshot();
    run(t, box, "Down Esc");
    EXPECT_EQ(t.backend.snapshots()[0].text({10, 3, 19, 7}), (Rows{
                                                                 "┌────────┐",
                                                                 "│ New    │",
                                                                 "│ Modify │",
                                                                 "│ Merge  │",
                                                                 "└────────┘",
                                                             }));
    EXPECT_EQ(t.backend.snapshots()[0].attrs({10, 4, 13, 4})[0], "70 17 17 17") << "the first item highlighted";
    EXPECT_EQ(t.now().textRow(4), std::string(80, ' ')) << "erased again";
}

TEST(Menu, KeysMoveAndPick) {
    struct Case {
        const char* keys;
        MenuResult::Outcome outcome;
        int index;
    };
    const Case cases[] = {
        {"Enter", MenuResult::Outcome::Chosen, 0},
        {"Down Down Space", MenuResult::Outcome::Chosen, 2},
        {"Down Down Down Enter", MenuResult::Outcome::Chosen, 0},  // round to the top
        {"Up Enter", MenuResult::Outcome::Chosen, 2},
        {"End Home Down Enter", MenuResult::Outcome::Chosen, 1},
        {"m", MenuResult::Outcome::Chosen, 1},  // the first of two items with M
        {"E Esc", MenuResult::Outcome::Cancelled, 0},  // E is no hot key here
        {"Down Esc", MenuResult::Outcome::Cancelled, 1},
    };
    test::forEachCase(cases, &Case::keys, [&](const Case& c) {
        test::TestKit t;
        MenuBox box = fileBox();
        MenuResult r = run(t, box, c.keys);
        EXPECT_EQ(r.outcome, c.outcome) << c.keys;
        EXPECT_EQ(r.index, c.index) << c.keys;
    });
}

TEST(Menu, DisabledItemsCannotBePicked) {
    test::TestKit t;
    MenuBox box = fileBox();
    ASSERT_TRUE(box.setEnabled(16, false));
    EXPECT_FALSE(box.item(1).enabled);
    EXPECT_FALSE(box.setEnabled(99, false));
    MenuResult r = run(t, box, "m");
    EXPECT_EQ(r.index, 2) << "the hot key goes to the enabled Merge";
    box.setSelected(0);
    r = run(t, box, "Down Enter Esc");
    EXPECT_EQ(r.outcome, MenuResult::Outcome::Cancelled) << "Enter on the disabled Modify does nothing";
    EXPECT_EQ(r.index, 1);
    EXPECT_TRUE(t.backend.scriptDone());
}

TEST(Menu, DisplayHookHelpMouseAndExitKeys) {
    test::TestKit t;
    MenuBox box = fileBox();
    box.setDisplayHook([](std::string_view text, int code) {
        std::string shown(text);
        if (code == 16) shown[0] = '\xFB';  // the check mark of a switched-on item
        return shown;
    });
    std::vector<std::pair<int, int>> help;
    t.kit.help = [&](int kind, int topic) { help.emplace_back(kind, topic); };
    t.backend.snapshot();
    const Key exits[] = {keys::Left, keys::Right};
    MenuResult r = run(t, box, "Down F1 Right", exits);
    EXPECT_EQ(t.backend.snapshots()[0].text({10, 5, 19, 5})[0], "│√Modify │");
    EXPECT_EQ(help, (std::vector<std::pair<int, int>>{{kHelpFromMenu, 16}}));
    EXPECT_EQ(r.outcome, MenuResult::Outcome::ExitKey);
    EXPECT_EQ(r.lastKey, keys::Right);
    EXPECT_EQ(r.index, 1);

    t.backend.click(MouseButton::Left, 14, 6);  // on Merge
    r = box.choose(t.kit);
    EXPECT_EQ(r.outcome, MenuResult::Outcome::Chosen);
    EXPECT_EQ(r.index, 2);
    box.erase(t.kit);
}

TEST(Menu, HorizontalBarCoversItsWidth) {
    test::TestKit t;
    MenuBox bar(1, 1, MenuOrientation::Horizontal, kNoFrame, MenuColours{});
    bar.setWidth(80);
    bar.addItem({"File", 5, 1, 2});
    bar.addItem({"Construct", 15, 1, 3});
    t.backend.snapshot();
    MenuResult r = run(t, bar, "Right Left Left Enter");
    EXPECT_EQ(r.index, 1) << "Left from the first goes round to the last";
    ScreenDump shown = t.backend.snapshots()[0];
    EXPECT_EQ(shown.text({1, 1, 24, 1})[0], "    File      Construct ");
    EXPECT_EQ(shown.attrs({4, 1, 9, 1})[0], "70 17 17 17 17 70");
    EXPECT_EQ(bar.itemAt(16, 1), 1);
    EXPECT_EQ(bar.itemAt(14, 1), -1);
}

}  // namespace
}  // namespace vtx
