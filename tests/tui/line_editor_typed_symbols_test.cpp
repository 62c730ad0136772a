// The line editor's typed symbols: a plain character the field's options
// name as a symbol is typed as that symbol, one character of the text.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/line_editor.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

TEST(LineEditor, TypedSymbolsReplaceTheirCharacters) {
    const std::string amp = "\xFF\x80";
    LineEditOptions o;
    o.typedSymbols = [](std::uint8_t b) { return b == '&' ? std::optional<std::uint8_t>(0x80) : std::nullopt; };
    o.symbolNames = [](std::uint8_t code) {
        return code == 0x80 ? std::string_view("&") : code == 0x85 ? std::string_view("forall") : std::string_view();
    };
    struct Case {
        const char* typed;
        const char* keys;
        std::string result;
    };
    const Case cases[] = {
        {"p & q", "Enter", "p " + amp + " q"},
        {"p & q", "Left Left Backspace Enter", "p  q"},  // one character
        {"\\& x", "Enter", amp + " x"},                  // its name after a backslash, as before
        {"\\fo&", "Enter", "\\fo" + amp},                // ending a name that is not whole
    };
    test::forEachCase(cases, &Case::typed, [&](const Case& c) {
        test::TestKit t;
        std::string text;
        t.backend.type(c.typed);
        t.backend.press(c.keys);
        editLine(t.kit, text, o);
        EXPECT_EQ(text, c.result) << c.typed;
    });
    test::TestKit t;
    std::string text;
    t.backend.type("p & q");
    t.backend.press("Enter");
    editLine(t.kit, text, LineEditOptions{});
    EXPECT_EQ(text, "p & q") << "a field without typed symbols";
}

}  // namespace
}  // namespace vtx
