// Telling UTF-8 files from code page 866 ones, turning them into the
// program's texts, and the bytes a text is written back in.
#include "formula/source_text.h"

#include <gtest/gtest.h>

#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

TEST(SourceText, Utf8BecomesCodePage866AndAnythingElseStays) {
    struct Case {
        std::string bytes;
        std::string text;
        bool utf8;
    };
    const std::string cyrillic866(utf8ToCp866("Вывод"));
    const Case cases[] = {
        {"A \\supset B", "A \\supset B", false},                  // ASCII is both
        {cyrillic866, cyrillic866, false},                         // code page 866 is not valid UTF-8
        {"Вывод", cyrillic866, true},                              // UTF-8 Cyrillic
        {"A ⊃ ∀x B", "A \xFF\x82 \xFF\x85x B", true},              // signs become symbols
        {"\xEF\xBB\xBFP\r\n", "P\r\n", true},                      // the byte order mark goes
        {"a\u00A0b ж", "a b " + utf8ToCp866("ж"), true},           // a no-break space is a blank
        {"Ж \xFF\x85", "Ж \xFF\x85", false},                       // a lone 0xFF: not UTF-8
        {"\xE0\x80", "\xE0\x80", false},                           // an overlong start: not UTF-8
        {utf8ToCp866("его"), utf8ToCp866("его"), false},          // valid UTF-8 by chance, far from Cyrillic
    };
    test::forEachCase(cases, &Case::bytes, [&](const Case& c) {
        SourceText s = decodeSourceText(c.bytes);
        EXPECT_EQ(s.text, c.text) << c.bytes;
        EXPECT_EQ(s.utf8, c.utf8) << c.bytes;
        EXPECT_TRUE(s.problems.empty()) << c.bytes;
    });
}

TEST(SourceText, CharactersOutsideTheCodePageAreMarkedWithTheirLines) {
    SourceText s = decodeSourceText("ok\nΩ ж\n\n€");
    EXPECT_EQ(s.text, "ok\n? " + utf8ToCp866("ж") + "\n\n?");
    ASSERT_EQ(s.problems.size(), 2u);
    EXPECT_EQ(s.problems[0].line, 2);
    EXPECT_EQ(s.problems[0].character, U'Ω');
    EXPECT_EQ(s.problems[1].line, 4);
    EXPECT_EQ(s.problems[1].character, U'€');

    // After a byte order mark, a byte that is no UTF-8 is one of them too.
    SourceText marked = decodeSourceText("\xEF\xBB\xBF[Fonts]\r\nx=\x8A\r\n");
    EXPECT_TRUE(marked.utf8);
    EXPECT_EQ(marked.text, "[Fonts]\r\nx=?\r\n");
    ASSERT_EQ(marked.problems.size(), 1u);
    EXPECT_EQ(marked.problems[0].line, 2);
}

TEST(SourceText, AWrittenTextReadsBackAsItself) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"[Files]\r\nx=1\r\n", "[Files]\r\nx=1\r\n"},                     // ASCII as it is
        {utf8ToCp866("Вывод \x01"), utf8ToCp866("Вывод \x01")},                // code page 866 as it is
        {"p=\xD0\xAB\r\n", bom + "p=╨л\r\n"},                                 // would read as "Ы"
        {"\xEF\xBB\xBF\xFF\x82", bom + "я╗┐⊃"},                                // begins like a mark
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        std::optional<std::string> bytes = encodeSourceText(c.text);
        ASSERT_TRUE(bytes) << c.text;
        EXPECT_EQ(*bytes, c.bytes) << c.text;
        EXPECT_EQ(decodeSourceText(*bytes).text, c.text) << c.text;
    });
    // A lone symbol prefix has no UTF-8 form.
    EXPECT_FALSE(encodeSourceText("\xEF\xBB\xBF\xFF"));
}

}  // namespace
}  // namespace vtx
