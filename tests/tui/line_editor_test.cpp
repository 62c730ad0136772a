// The line editor: editing keys, symbols as one character, the maximum
// length, the prompt and field, sideways scrolling of a 250-byte formula in
// a 78-column field, symbol names after a backslash, the symbol keyboard as
// key hook, and help.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/line_editor.h"
#include "tui/symbol_keys.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

const std::string kForall = "\xFF\x85";
const std::string kLand = "\xFF\x8C";

LineEditResult edit(test::TestKit& t, std::string& text, const char* keys, LineEditOptions o = {}) {
    t.backend.press(keys);
    return editLine(t.kit, text, o);
}

TEST(LineEditor, EditingKeys) {
    struct Case {
        std::string text;
        const char* keys;
        std::string result;
        bool escaped;
    };
    const Case cases[] = {
        {"abc", "x Enter", "abcx", false},  // the cursor starts at the end
        {"abc", "Home x Enter", "xabc", false},
        {"abc", "Left Left Backspace Enter", "bc", false},
        {"abc", "Home Backspace Del Enter", "bc", false},
        {"abc", "End Del Right Right Left z Enter", "abzc", false},
        {"abc", "Home Ins x y Enter", "xyc", false},  // overwriting
        {"abc", "Home Ins Ins x Enter", "xabc", false},
        {"abc", "Ins x y Enter", "abcxy", false},      // overwriting at the end adds
        {"abc", "Backspace Esc", "ab", true},          // kept, and reported
        {"abc", "Ctrl+A Tab F5 MouseLeftDown Enter", "abc", false},  // ignored
        {"", "Backspace Del Left Home Enter", "", false},
        {"A" + kForall + "B", "Left Backspace Enter", "AB", false},  // a symbol goes whole
        {"A" + kForall + "B", "Home Right Del Enter", "AB", false},
        {"A" + kForall + "B", "Home Right Right x Enter", "A" + kForall + "xB", false},
        {"A" + kForall + "B", "Home Right Ins y Enter", "AyB", false},  // overwritten whole
    };
    test::forEachCase(cases, &Case::keys, [&](const Case& c) {
        test::TestKit t;
        std::string text = c.text;
        LineEditResult r = edit(t, text, c.keys);
        EXPECT_EQ(text, c.result) << c.keys;
        EXPECT_EQ(r.escaped, c.escaped) << c.keys;
        EXPECT_TRUE(t.backend.scriptDone()) << c.keys;
    });
}

TEST(LineEditor, TypedSignsAndCyrillicAreCharacters) {
    test::TestKit t;
    std::string text;
    t.backend.type("p∧q ж");
    edit(t, text, "Left Left Left Backspace Enter");
    EXPECT_EQ(text, "pq " + std::string("ж"_cp866)) << "the sign came as 0xFF and its code, and went as one";
    t.backend.press("Home");
    t.backend.type("∀");
    edit(t, text, "Enter");
    EXPECT_EQ(text, kForall + "pq " + std::string("ж"_cp866));
}

TEST(LineEditor, TheMaximumLengthCountsBytes) {
    test::TestKit t;
    LineEditOptions o;
    o.maxLength = 4;
    std::string text = "abc";
    t.backend.type("∀d∀e");
    edit(t, text, "Enter", o);
    EXPECT_EQ(text, "abcd") << "a symbol needs two bytes; only one was left";
    EXPECT_EQ(t.backend.tones(), (std::vector<Tone>{kBeep, kBeep, kBeep}));

    std::string overlong = "abcdef";
    edit(t, overlong, "Enter", o);
    EXPECT_EQ(overlong, "abcd") << "a text given longer keeps what fits";
}

TEST(LineEditor, PromptAndField) {
    test::TestKit t;
    LineEditOptions o;
    o.row = 21;
    o.column = 2;
    o.prompt = "Alias: ";
    o.maxLength = 20;
    o.promptAttr = 0x14;
    o.fieldAttr = 0x17;
    o.fieldWidth = 10;
    t.kit.editFieldWidth = 78;  // the field's own width wins
    std::string text = "ab";
    t.backend.snapshot();
    edit(t, text, "Enter", o);
    ScreenDump shot = t.backend.snapshots()[0];
    EXPECT_EQ(shot.text({1, 21, 20, 21})[0], " Alias: ab          ");
    EXPECT_EQ(shot.attrs({8, 21, 10, 21})[0], "14 17 17") << "prompt, then field";
    EXPECT_EQ(shot.attrs({17, 21, 19, 21})[0], "17 17 07") << "ten columns of field, 9 to 18";
    EXPECT_EQ(t.kit.screen().cursorRow(), 21);
    EXPECT_EQ(t.kit.screen().cursorColumn(), 11);
}

// A formula of 250 bytes: 100 digits, then 75 symbols (∀ and ∧ in turn),
// 175 characters in all.
std::string longFormula() {
    std::string text;
    for (int i = 0; i < 100; ++i) text += char('0' + i % 10);
    for (int i = 0; i < 75; ++i) text += i % 2 == 0 ? kForall : kLand;
    return text;
}

TEST(LineEditor, LongTextsScrollInA78ColumnField) {
    test::TestKit t;
    t.kit.editFieldWidth = 78;
    LineEditOptions o;
    o.row = 21;
    o.column = 2;
    o.maxLength = 250;
    std::string text = longFormula();
    ASSERT_EQ(text.size(), 250u);
    std::string signs;
    for (int i = 0; i < 75; ++i) signs += i % 2 == 0 ? "∀" : "∧";
    std::string digits = "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789";

    t.backend.snapshot();  // at the end: the last 77 characters and the cursor
    t.backend.press("Home");
    t.backend.snapshot();
    t.backend.press("End");
    for (int i = 0; i < 78; ++i) t.backend.press("Left");
    t.backend.snapshot();  // 78 to the left of the end: one past the field's start
    t.backend.press("Backspace");
    t.backend.snapshot();
    LineEditResult r = edit(t, text, "Enter", o);
    EXPECT_FALSE(r.escaped);
    const auto& shots = t.backend.snapshots();
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0].text({2, 21, 80, 21})[0], "89" + signs + "  ") << "the field ends at column 79";
    EXPECT_EQ(shots[1].text({2, 21, 79, 21})[0], digits.substr(0, 78));
    EXPECT_EQ(shots[2].text({2, 21, 79, 21})[0], "789" + signs) << "the field follows the cursor one back";
    EXPECT_EQ(shots[3].text({2, 21, 79, 21})[0], "789" + signs) << "the 6 before the cursor went, one more back";
    EXPECT_EQ(text.size(), 249u);
    EXPECT_EQ(text.substr(95, 3), "578");
}

// A small table of names: "sub" is the beginning of the longer "subset".
std::string_view testNames(std::uint8_t code) {
    switch (code) {
        case 0x81: return "lor";
        case 0x85: return "forall";
        case 0x8A: return " ";  // a code without a name
        case 0x8C: return "land";
        case 0x8D: return "dot\\lor";
        case 0x9C: return "vdash";
        case 0x9D: return "vDash";
        case 0xA0: return "sub";
        case 0xA1: return "subset";
        case 0xA7: return "in";
        default: return "";
    }
}

std::string sym(std::uint8_t code) { return std::string{'\xFF', char(code)}; }

TEST(LineEditor, SymbolNamesAfterABackslashBecomeSymbols) {
    struct Case {
        const char* typed;
        const char* keys;
        std::string result;
    };
    const Case cases[] = {
        {"\\forall x", "Enter", sym(0x85) + " x"},
        {"\\forallx", "Enter", sym(0x85) + "x"},  // at once, as its last letter comes
        {"\\vdash\\vDash", "Enter", sym(0x9C) + sym(0x9D)},
        {"\\sub ", "Enter", sym(0xA0) + " "},      // whole, but "subset" might follow
        {"\\sub", "Enter", sym(0xA0)},
        {"\\subset", "Enter", sym(0xA1)},
        {"\\subs", "Enter", "\\subs"},             // not a whole name
        {"\\dot\\lor", "Enter", sym(0x8D)},        // a name with a backslash in it
        {"\\lox", "Enter", "\\lox"},
        {"\\Forall", "Enter", "\\Forall"},         // capitals matter
        {"\\ x", "Enter", "\\ x"},                 // the blank name is no name
        {"\\\\in", "Enter", "\\" + sym(0xA7)},
        {"\\for", "Home End", "\\for"},            // a move ends the name...
        {"all", "Enter", "\\forall"},              // ...so it stays as typed
        {"p\\la", "Backspace", "p\\l"},
        {"nd", "Enter", "p\\lnd"},
    };
    test::TestKit t;
    LineEditOptions o;
    o.symbolNames = testNames;
    std::string text;
    test::forEachCase(cases, &Case::typed, [&](const Case& c) {
        t.backend.type(c.typed);
        t.backend.press(c.keys);
        if (std::string_view(c.keys).ends_with("Enter")) {
            editLine(t.kit, text, o);
            EXPECT_EQ(text, c.result) << c.typed;
            text.clear();
        }
    });
    EXPECT_TRUE(t.backend.scriptDone());

    text = "ab";
    t.backend.press("Home");
    t.backend.type("\\in");
    edit(t, text, "Enter", o);
    EXPECT_EQ(text, sym(0xA7) + "ab") << "in the middle of a text";

    text.clear();
    t.backend.type("\\forall");
    edit(t, text, "Enter");
    EXPECT_EQ(text, "\\forall") << "a field without names";
}

TEST(LineEditor, TheSymbolKeyboardPlugsInAsKeyHook) {
    test::TestKit t;
    SymbolKeySource symbols(t.console);
    LineEditOptions o;
    o.keys = [&] { return symbols.next(); };
    std::string text = "x";
    edit(t, text, "Home F6 Shift+F1 Ctrl+F5 Enter", o);
    EXPECT_EQ(text, sym(0x85) + sym(0x8C) + sym(0x9C) + "x");
}

TEST(LineEditor, HelpIsKind2) {
    test::TestKit t;
    std::vector<std::pair<int, int>> help;
    t.kit.help = [&](int kind, int topic) { help.emplace_back(kind, topic); };
    std::string text;
    edit(t, text, "F1 Alt+H Enter");
    EXPECT_EQ(help, (std::vector<std::pair<int, int>>(2, {kHelpFromLineEditor, 0})));
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace vtx
