// Key names and codes: the names of the key tables parse to the DOS codes
// and back; the 48 function keys and the cursor block with modifiers.
#include <gtest/gtest.h>

#include <set>

#include "platform/keys.h"
#include "support/test_case.h"

namespace vtx {
namespace {

TEST(KeyNames, TableNamesGiveTheirDosCodes) {
    struct Row {
        const char* name;
        Key key;
    };
    const Row rows[] = {
        {"F1", Key::ext(0x3B)},        {"F10", Key::ext(0x44)},       {"F11", Key::ext(0x85)},
        {"F12", Key::ext(0x86)},       {"Shift+F1", Key::ext(0x54)},  {"Shift+F12", Key::ext(0x88)},
        {"Ctrl+F1", Key::ext(0x5E)},   {"Ctrl+F5", Key::ext(0x62)},   {"Alt+F1", Key::ext(0x68)},
        {"Alt+F12", Key::ext(0x8C)},   {"Ctrl+Home", Key::ext(0x77)}, {"Ctrl+End", Key::ext(0x75)},
        {"Home", Key::ext(0x47)},      {"PgDn", Key::ext(0x51)},      {"Del", Key::ext(0x53)},
        {"Alt+H", Key::ext(0x23)},     {"Alt+Q", Key::ext(0x10)},     {"Alt+M", Key::ext(0x32)},
        {"Ctrl+F", Key::ch(6)},        {"Ctrl+S", Key::ch(19)},       {"Space", Key::ch(' ')},
        {"Esc", Key::ch(27)},          {"Enter", Key::ch(13)},        {"Backspace", Key::ch(8)},
        {"Shift+Tab", Key::ext(0x0F)}, {"y", Key::ch('y')},           {"Я", Key::ch(0x9F)},
    };
    test::forEachCase(rows, &Row::name, [&](const Row& r) {
        EXPECT_EQ(keyFromName(r.name), r.key) << r.name;
        EXPECT_EQ(keyFromName(keyName(r.key)), r.key) << r.name << " as " << keyName(r.key);
    });
    for (const char* bad : {"F13", "F0", "Shift+", "Ctrl+1", "Hyper+F1", "", "ab"})
        EXPECT_FALSE(keyFromName(bad)) << bad;
}

TEST(KeyNames, TheFortyEightFunctionKeysAreDistinctAndKnowTheirRow) {
    std::set<std::uint8_t> codes;
    for (int row = 0; row < 4; ++row) {
        for (int number = 1; number <= 12; ++number) {
            Key key = functionKey(number, FunctionRow(row));
            ASSERT_TRUE(key.extended());
            codes.insert(key.scan);
            auto fn = functionKeyOf(key);
            ASSERT_TRUE(fn);
            EXPECT_EQ(int(fn->row), row);
            EXPECT_EQ(fn->number, number);
        }
    }
    EXPECT_EQ(codes.size(), 48u);
    EXPECT_FALSE(functionKeyOf(keys::Home));
    EXPECT_FALSE(functionKeyOf(Key::ch(0x3B)));
}

TEST(KeyNames, ModifiersChooseAsTheBiosDoes) {
    EXPECT_EQ(functionKey(3, Modifiers{true, true, false}), functionKey(3, FunctionRow::Ctrl));
    EXPECT_EQ(functionKey(3, Modifiers{true, true, true}), functionKey(3, FunctionRow::Alt));
    EXPECT_EQ(navigationKey(NavKey::Home, Modifiers{true, false, false}), keys::Home);
    EXPECT_EQ(navigationKey(NavKey::Home, Modifiers{false, true, false}), keys::CtrlHome);
    EXPECT_EQ(navigationKey(NavKey::End, Modifiers{false, true, false}), keys::CtrlEnd);
}

}  // namespace
}  // namespace vtx
