// The command reader: key tables (first entry wins, unbound keys), the key
// hook and a hook that reads through the one it replaces.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/command_reader.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

constexpr KeyBinding kTable[] = {
    {keys::Up, 11},
    {keys::Down, 2},
    {keys::Space, 29},
    {keys::Esc, 30},
    {keys::Down, 99},  // never reached: the first entry for Down wins
    {keys::MouseLeftDown, 32},
};

TEST(CommandReader, LooksKeysUpInTheTable) {
    struct Case {
        const char* key;
        int code;
    };
    const Case cases[] = {
        {"Up", 11}, {"Down", 2}, {"Space", 29}, {"Esc", 30}, {"Ctrl+K", kUnboundKey}, {"x", kUnboundKey},
        {"F5", kUnboundKey},
    };
    test::TestKit t;
    CommandReader reader(t.console);
    test::forEachCase(cases, &Case::key, [&](const Case& c) {
        t.backend.press(c.key);
        Command command = reader.read(kTable);
        EXPECT_EQ(command.code, c.code) << c.key;
        EXPECT_EQ(command.key, *keyFromName(c.key)) << c.key << ": the raw key comes back";
    });
    t.backend.click(MouseButton::Left, 7, 3);
    EXPECT_EQ(reader.read(kTable).code, 32);
    EXPECT_EQ(t.console.mouse().lastEvent().column, 7);
}

TEST(CommandReader, TheKeyHookCanBeReplacedAndReadThroughTheOldOne) {
    test::TestKit t;
    CommandReader reader(t.console);
    // A rule hot-key hook: F2 stands for rule 1 and reads as Space.
    int hotKeyRule = -1;
    reader.setKeyHook([&, base = reader.keyHook()] {
        hotKeyRule = 0;
        Key key = base();
        if (key == functionKey(2)) {
            hotKeyRule = 1;
            return keys::Space;
        }
        return key;
    });
    t.backend.press("F2 Space Up");
    Command command = reader.read(kTable);
    EXPECT_EQ(command.code, 29);
    EXPECT_EQ(hotKeyRule, 1);
    EXPECT_EQ(reader.read(kTable).code, 29);
    EXPECT_EQ(hotKeyRule, 0) << "every read resets the hot key";
    EXPECT_EQ(reader.read(kTable).code, 11);

    reader.setKeyHook({});
    t.backend.press("F2");
    EXPECT_EQ(reader.read(kTable).key, functionKey(2)) << "an empty hook puts the console back";
}

TEST(CommandReader, HelpKeysAreF1AndAltH) {
    EXPECT_EQ(kF1Key, functionKey(1));
    EXPECT_EQ(kAltHKey, *altKey('H'));
}

}  // namespace
}  // namespace vtx
