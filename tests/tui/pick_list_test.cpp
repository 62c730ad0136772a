// Pick lists: geometry, drawing and scrolling, moving, choosing and
// cancelling, items that cannot be chosen, the on-move hook, type-ahead
// with its restart rule, help and the mouse.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/test_case.h"
#include "tui/pick_list.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

// The rule list's box on 25 rows: columns 7 to 74, rows 7 to 17.
constexpr Region kRuleBox{7, 7, 74, 17};

std::string ruleName(int index) {
    char name[8];
    std::snprintf(name, sizeof name, "r%02d", index);
    return name;
}

PickListOptions ruleList(int count, int start = 1) {
    PickListOptions o;
    o.box = kRuleBox;
    o.count = count;
    o.columns = 6;
    o.maxRows = 8;
    o.title = " nec ";
    o.start = start;
    o.item = [](int index) { return PickItem{ruleName(index), true}; };
    return o;
}

PickResult run(test::TestKit& t, const PickListOptions& o, const char* keys) {
    t.backend.press(keys);
    return pickFromList(t.kit, o);
}

TEST(PickList, LayoutFollowsCountColumnsAndBox) {
    struct Case {
        int count, columns, maxRows;
        Region box;
        int rows, visible, cellWidth;
    };
    const Case cases[] = {
        {48, 6, 8, kRuleBox, 8, 8, 11},
        {49, 6, 8, kRuleBox, 9, 8, 11},
        {49, 1, 0, {3, 7, 77, 17}, 49, 9, 73},  // as many rows as the box holds
        {5, 3, 0, {1, 1, 32, 10}, 2, 2, 10},
        {5, 0, 0, {1, 1, 32, 10}, 5, 5, 30},  // no columns is one column
        {0, 6, 8, kRuleBox, 0, 0, 11},
    };
    test::forEachCase(cases, &Case::count, [&](const Case& c) {
        PickListOptions o;
        o.count = c.count;
        o.columns = c.columns;
        o.maxRows = c.maxRows;
        o.box = c.box;
        PickLayout l = pickLayout(o, true);
        EXPECT_EQ(l.rows, c.rows) << c.count << " in " << c.columns;
        EXPECT_EQ(l.visible, c.visible) << c.count << " in " << c.columns;
        EXPECT_EQ(l.cellWidth, c.cellWidth) << c.count << " in " << c.columns;
    });
}

TEST(PickList, DrawsRowsOfColumnsAndScrollsToTheStartItem) {
    test::TestKit t;
    t.backend.snapshot();
    t.backend.press("Esc");
    pickFromList(t.kit, ruleList(60, 60));
    ScreenDump shot = t.backend.snapshots()[0];
    EXPECT_EQ(shot.text({7, 7, 74, 8}), (Rows{
        "╒══════════════════════════════ nec ═══════════════════════════════╕",
        "│ r13        r14        r15        r16        r17        r18       │",
    })) << "10 rows, 8 visible, the last one holding item 60 at the bottom";
    EXPECT_EQ(shot.text({7, 15, 74, 17}), (Rows{
        "│ r55        r56        r57        r58        r59        r60       │",
        "│                                                                  │",
        "╘══════════════════════════════════════════════════════════════════╛",
    }));
    EXPECT_EQ(shot.attrs({62, 15, 63, 15})[0], "70 17") << "item 60 highlighted, its cell from column 63";
    EXPECT_EQ(t.now().textRow(7), std::string(80, ' ')) << "closed, the screen is back";
}

TEST(PickList, KeysMoveChooseAndCancel) {
    struct Case {
        int count, start;
        const char* keys;
        int index;
        Key key;
    };
    const Case cases[] = {
        {48, 1, "Enter", 1, keys::Enter},
        {48, 1, "Right Tab", 2, keys::Tab},
        {48, 1, "Down Enter", 7, keys::Enter},
        {48, 1, "Left Up Enter", 1, keys::Enter},  // nothing before the first
        {48, 1, "End Up Enter", 42, keys::Enter},
        {48, 6, "Right Enter", 7, keys::Enter},    // on to the next row
        {48, 1, "PgDn Enter", 43, keys::Enter},    // down as far as the column goes
        {48, 40, "PgUp Enter", 4, keys::Enter},    // the same column on the first row
        {48, 48, "Home Enter", 1, keys::Enter},
        {48, 5, "Ctrl+End Enter", 48, keys::Enter},
        {50, 47, "Down Enter", 50, keys::Enter},   // into the last, short row
        {50, 50, "Down Enter", 50, keys::Enter},
        {48, 45, "Down Enter", 45, keys::Enter},   // the last row: Down stays put
        {48, 9, "Down Esc", 15, keys::Esc},
        {48, 9, "MouseRightDown", 9, keys::MouseRightDown},
        {48, 99, "Enter", 48, keys::Enter},        // a start beyond the end
    };
    test::forEachCase(cases, &Case::keys, [&](const Case& c) {
        test::TestKit t;
        PickResult r = run(t, ruleList(c.count, c.start), c.keys);
        EXPECT_TRUE(r.shown) << c.keys;
        EXPECT_EQ(r.index, c.index) << c.start << ": " << c.keys;
        EXPECT_EQ(r.key, c.key) << c.keys;
        EXPECT_EQ(r.chosen(), c.key == keys::Enter || c.key == keys::Tab) << c.keys;
        EXPECT_TRUE(t.backend.scriptDone()) << c.keys;
    });
}

TEST(PickList, ItemsThatCannotBeChosenAreShownButNotChosen) {
    test::TestKit t;
    PickListOptions o = ruleList(48);
    o.item = [](int index) { return PickItem{ruleName(index), index % 2 == 1}; };
    std::vector<int> moves;
    o.onMove = [&](int index) { moves.push_back(index); };
    t.backend.press("Right");
    t.backend.snapshot();
    PickResult r = run(t, o, "Enter Tab Right Enter");
    EXPECT_EQ(r.index, 3);
    EXPECT_EQ(moves, (std::vector<int>{1, 2, 3})) << "on opening and after every move";
    ScreenDump shot = t.backend.snapshots()[0];
    EXPECT_EQ(shot.attrs({19, 8, 20, 8})[0], "17 17") << "item 2 highlighted";
    EXPECT_EQ(shot.attrs({30, 8, 31, 8})[0], "70 70") << "item 3 plain";
    EXPECT_EQ(shot.attrs({41, 8, 42, 8})[0], "73 73") << "item 4 cannot be chosen";
}

TEST(PickList, TypeAheadSearchesByPrefixAndRestartsWithTheLastLetter) {
    const std::vector<std::string> names = {"and", "andI", "all", "bot", "box", "neg", std::string("НЕТ"_cp866)};
    struct Case {
        const char* typed;
        int index;
    };
    const Case cases[] = {
        {"box", 5},
        {"BOX", 5},   // capitals alike
        {"al", 3},
        {"andi", 2},
        {"bn", 6},    // "bn" matches nothing: the search starts again with "n"
        {"anx", 1},   // neither "anx" nor "x": the highlight stays
        {"anxb", 4},  // and the next letter starts afresh
        {"нет", 7},   // Cyrillic, capitals alike
    };
    test::forEachCase(cases, &Case::typed, [&](const Case& c) {
        test::TestKit t;
        t.kit.pickSearch = PickSearch::Prefix;
        PickListOptions o = ruleList(int(names.size()));
        o.item = [&](int index) { return PickItem{names[std::size_t(index - 1)], true}; };
        t.backend.type(c.typed);
        EXPECT_EQ(run(t, o, "Enter").index, c.index) << c.typed;
    });

    test::TestKit t;
    t.kit.pickSearch = PickSearch::Prefix;
    PickListOptions o = ruleList(int(names.size()));
    o.item = [&](int index) { return PickItem{names[std::size_t(index - 1)], true}; };
    t.backend.type("b");
    t.backend.press("Right");
    t.backend.type("o");
    EXPECT_EQ(run(t, o, "Enter").index, 5) << "a move ends the prefix: \"o\" alone matches nothing";

    test::TestKit off;
    off.backend.type("box");
    EXPECT_EQ(run(off, o, "Enter").index, 1) << "search mode off";
}

TEST(PickList, APrefixHoldsAtMostSixteenLetters) {
    const std::vector<std::string> names = {"x", std::string(20, 'a'), "ab"};
    test::TestKit t;
    t.kit.pickSearch = PickSearch::Prefix;
    PickListOptions o = ruleList(3);
    o.item = [&](int index) { return PickItem{names[std::size_t(index - 1)], true}; };
    t.backend.type(std::string(17, 'a') + "b");
    EXPECT_EQ(run(t, o, "Enter").index, 3) << "the 17th letter starts a new prefix, so \"ab\" is found";
}

TEST(PickList, HelpAndTheMouse) {
    test::TestKit t;
    std::vector<std::pair<int, int>> help;
    t.kit.help = [&](int kind, int topic) { help.emplace_back(kind, topic); };
    PickListOptions o = ruleList(48);
    t.backend.press("F1 Alt+H MouseMiddleDown");
    t.backend.click(MouseButton::Left, 32, 9);  // item 9: highlighted
    t.backend.click(MouseButton::Left, 5, 9);   // outside: nothing
    t.backend.click(MouseButton::Left, 33, 9);  // item 9 again: chosen
    PickResult r = pickFromList(t.kit, o);
    EXPECT_EQ(help, (std::vector<std::pair<int, int>>(3, {kHelpFromPickList, 0})));
    EXPECT_EQ(r.index, 9);
    EXPECT_EQ(r.key, keys::Enter);

    o.help = false;
    t.backend.press("F1 Esc");
    pickFromList(t.kit, o);
    EXPECT_EQ(help.size(), 3u) << "a list without help";
}

TEST(PickList, NothingToShow) {
    test::TestKit t;
    EXPECT_FALSE(pickFromList(t.kit, ruleList(0)).shown);
    PickListOptions flat = ruleList(5);
    flat.box = {7, 7, 74, 8};  // a frame without an inside
    EXPECT_FALSE(pickFromList(t.kit, flat).shown);
    EXPECT_FALSE(t.backend.presented()) << "nothing drawn, no key read";
}

}  // namespace
}  // namespace vtx
