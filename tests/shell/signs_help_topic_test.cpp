// The installed help files, Russian and English, have a topic with every
// sign of the symbol keyboard: its key and, where it has one, its name
// after a backslash, as the program's own tables give them.
#include <gtest/gtest.h>

#include "formula/signs.h"
#include "support/test_case.h"
#include "text/cp866.h"
#include "platform/host_file_system.h"
#include "tui/help_file.h"

namespace vtx {
namespace {

void listsAll48SignsWithTheirKeysAndNames(const char* name) {
    std::string tree = std::string(VTX_BINARY_DIR) + "/install";
    FileSystem files(HostPlaces{tree + "/veritrax", tree, tree});
    HelpFile help;
    ASSERT_EQ(readHelpFile(files, name, help), HelpStatus::Ok);
    const HelpTopic* topic = help.find(111);
    ASSERT_NE(topic, nullptr);
    std::vector<std::string> lines;
    for (const HelpLine& line : topic->lines) {
        std::string text;
        for (const HelpSegment& s : line) text += s.text;
        lines.push_back(internalToUtf8(text));
    }
    const char* modifiers[] = {"", "Shift+", "Ctrl+", "Alt+"};
    for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code) {
        int row = (code - kFirstSymbolCode) / 12, number = (code - kFirstSymbolCode) % 12 + 1;
        std::string key = std::string(modifiers[row]) + "F" + std::to_string(number);
        std::string name(symbolName(std::uint8_t(code)));
        std::string sign;
        appendUtf8(sign, symbolSign(std::uint8_t(code)));
        std::string expected = key + std::string(10 - key.size(), ' ') + sign + "  " +
                               (name.empty() || name == " " ? "-" : "\\" + name);
        bool listed = false;
        for (const std::string& l : lines) listed = listed || l.find(expected) != std::string::npos;
        EXPECT_TRUE(listed) << expected;
    }
}

TEST(SignsHelpTopic, ListsAll48SignsWithTheirKeysAndNames) {
    test::forEachCase({"logd\\vhelp.hlp", "logd\\vhelpen.hlp"}, test::itself, listsAll48SignsWithTheirKeysAndNames);
}

}  // namespace
}  // namespace vtx
