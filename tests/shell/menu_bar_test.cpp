#include "shell/menu_bar.h"

#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

struct MenuFixture : ::testing::Test {
    test::TestKit t;
    MenuTree tree;
    MenuMarks marks;

    void SetUp() override { BuildMenu(tree, [this] { return marks; }); }

    int run(std::string_view keys) {
        t.backend.press(keys);
        return RunMenu(tree, t.kit);
    }
};

TEST_F(MenuFixture, HotKeysChooseTheFirstEnabledItem) {
    struct Case {
        const char* keys;
        int code;
    };
    const Case cases[] = {
        {"F N", menu::New},          {"F M", menu::Modify},     {"F v", menu::SaveAs},
        {"F A M", menu::AliasesModify}, {"c r", menu::Renumber},   {"V S", menu::Short},
        {"T f", menu::Filter},       {"T o", menu::FollowGoal}, {"T p", menu::Prove},
        {"T C", menu::SaveConfig},   {"H A", menu::About},      {"Q", menu::Quit},
        {"Esc", 0},                  {"F Esc Esc", 0},          {"F A Esc Esc Esc", 0},
    };
    test::forEachCase(cases, &Case::keys, [&](const Case& c) { EXPECT_EQ(run(c.keys), c.code); });
    // A box opens on the item chosen in it last time: Short, after "V S".
    EXPECT_EQ(run("V Down Enter"), menu::Graph);
    // Redo is enabled only after Undo; then R in the Construct box is Redo.
    tree.setEnabled(menu::Redo, true);
    EXPECT_EQ(run("C R"), menu::Redo);
}

TEST_F(MenuFixture, SwitchItemsAreMarked) {
    EXPECT_EQ(MarkMenuItem(" Short     Ctrl+S", menu::Short, marks), "\xFBShort     Ctrl+S");
    EXPECT_EQ(MarkMenuItem(" Full      Ctrl+F", menu::Full, marks), " Full      Ctrl+F");
    marks.switches.generalizeOn = true;
    marks.screenRows = 50;
    EXPECT_EQ(MarkMenuItem(" Generalization", menu::Generalization, marks), "\xFBGeneralization");
    EXPECT_EQ(MarkMenuItem(" 43/50 line display", menu::Lines43, marks), "\xFB" "43/50 line display");
    EXPECT_EQ(MarkMenuItem(" 25 line display", menu::Lines25, marks), " 25 line display");
    EXPECT_EQ(MarkMenuItem(" Save Config", menu::SaveConfig, marks), " Save Config");

    t.backend.press("V");
    t.backend.snapshot();
    t.backend.press("Esc Esc");
    RunMenu(tree, t.kit);
    ASSERT_EQ(t.backend.snapshots().size(), 1u);
    test::Rows box = t.backend.snapshots()[0].text({30, 2, 49, 4});
    EXPECT_TRUE(box[1].starts_with("│ Full      Ctrl+F")) << box[1];
    EXPECT_TRUE(box[2].starts_with("│√Short     Ctrl+S")) << box[2];
    EXPECT_TRUE(t.backend.snapshots()[0].textRow(1).starts_with("    File      Construct"));
}

}  // namespace
}  // namespace vtx
