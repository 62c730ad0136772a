// Escaped lines: the table of escapes, what bad escapes read as, round
// trips through texts and files.
#include <gtest/gtest.h>

#include <random>

#include "logic/escaped_line.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

using namespace vtx::test;

class EscapedFileTest : public FilesTest {};

struct EscapeCase {
    std::string text;
    std::string escaped;
};

TEST(EscapedLines, EscapeTheBytesThatCouldBreakALine) {
    const EscapeCase cases[] = {
        {"a=b", "a\\061b"},
        {"\\", "\\092"},
        {"\xFF\x80", "\\384"},
        {"\xFF\x82", "\\386"},
        {"\xFF\xA7", "\\423"},
        {"x \xFF\x9A y", "x \\410 y"},
        {std::string("Вывод"_cp866), std::string("Вывод"_cp866)},
        {"", ""},
        {"end\xFF", "end\xFF"},  // a prefix without its code byte stays
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"a\nb\r", "a\\010b\\013"},  // read from escapes, they must not end the line
    };
    test::forEachCase(cases, &EscapeCase::escaped, [&](const EscapeCase& c) {
        EXPECT_EQ(escapeLine(c.text), c.escaped) << c.escaped;
        EXPECT_EQ(unescapeLine(c.escaped), c.text) << c.escaped;
    });
}

TEST(EscapedLines, ReadingBadEscapesKeepsTheBackslash) {
    const EscapeCase cases[] = {
        {"A", "\\065"},
        {std::string(1, '\0'), "\\000"},
        {"\xFF", "\\255"},
        {"\xFF\xFF", "\\511"},
        {std::string("\xFF\0", 2), "\\256"},
        {"\\12", "\\12"},
        {"\\", "\\"},
        {"\\1", "\\1"},
        {"\\x12", "\\x12"},
        {"\\999", "\\999"},
        {"\\512", "\\512"},
        {"\\\\", "\\\\092"},
        {"\\1A", "\\1\\065"},
        {"=5", "\\0615"},
    };
    test::forEachCase(cases, &EscapeCase::escaped, [&](const EscapeCase& c) {
        EXPECT_EQ(unescapeLine(c.escaped), c.text) << c.escaped;
    });
}

TEST(EscapedLines, EveryTextSurvivesARoundTrip) {
    std::mt19937 random(866);
    std::uniform_int_distribution<int> length(0, 80);
    const char alphabet[] = {'\\', '=', '\xFF', '0', '9', 'a', '\x80', '\r', '\n', '\0', '3'};
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += round % 2 ? alphabet[pick(random)] : char(anyByte(random));
        std::string escaped = escapeLine(text);
        ASSERT_EQ(unescapeLine(escaped), text);
        ASSERT_EQ(escaped.find_first_of("=\r\n"), std::string::npos);
    }
}

TEST_F(EscapedFileTest, EscapedLinesGoThroughFilesWhole) {
    std::string symbols;
    for (int i = 0; i < 127; ++i) symbols += "\xFF" + std::string(1, char(0x80 + i % 0x30));
    symbols += "=";  // 255 bytes, 509 when escaped
    const std::string texts[] = {symbols, std::string(255, '\\'), "a=b", "", "Вывод \xFF\x9C x"};
    HostFile out = files->create("escaped.prt");
    for (const std::string& text : texts) ASSERT_TRUE(writeEscapedLine(out, text));
    ASSERT_TRUE(out.close());
    HostFile in = files->openForReading("escaped.prt");
    std::string text;
    for (const std::string& expected : texts) {
        ASSERT_TRUE(readEscapedLine(in, text));
        EXPECT_EQ(text, expected);
    }
    EXPECT_FALSE(readEscapedLine(in, text));
    EXPECT_EQ(bytesOf("escaped.prt").substr(0, 8), "\\384\\385");
}

TEST_F(EscapedFileTest, ReadingCutsOverlongTextsBetweenSymbols) {
    std::string line = std::string(254, 'a') + "\\384" + std::string(10, 'b');
    put("long.prt", line + "\r\n" + std::string(2000, 'c') + "\r\nnext\r\n");
    HostFile in = files->openForReading("long.prt");
    std::string text;
    ASSERT_TRUE(readEscapedLine(in, text));
    EXPECT_EQ(text, std::string(254, 'a')) << "the symbol does not fit whole and is left out";
    ASSERT_TRUE(readEscapedLine(in, text));
    EXPECT_EQ(text, std::string(255, 'c'));
    ASSERT_TRUE(readEscapedLine(in, text));
    EXPECT_EQ(text, "next");
}

}  // namespace
}  // namespace vtx
