// The help files the installation ships, the Russian one and the English
// one: every link of each leads to a topic of that file, every text line
// fits the help window, and both hold the same topics, so that every link
// and every context help key leads somewhere in either language.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/test_case.h"
#include "tui/help_file.h"
#include "tui/text_writer.h"

namespace vtx {
namespace {

HelpFile installedHelp(const char* name) {
    std::ifstream in(std::string(VTX_BINARY_DIR) + "/install/logd/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "the bundled help file " << name << " is missing";
    return HelpFile::fromText(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

const char* const kHelpFiles[] = {"vhelp.hlp", "vhelpen.hlp"};

void everyLinkLeadsToATopicAndEveryLineFits(const char* name) {
    HelpFile help = installedHelp(name);
    ASSERT_GT(help.topics().size(), 50u);
    for (const HelpTopic& topic : help.topics()) {
        for (std::size_t i = 0; i < topic.lines.size(); ++i) {
            int width = 0;
            for (const HelpSegment& segment : topic.lines[i]) {
                width += DisplayWidth(segment.text);
                // A link broken over two lines shows as its raw text.
                EXPECT_EQ(segment.text.find("{{"), std::string::npos)
                    << "topic " << topic.number << " line " << i + 1 << ": " << segment.text;
                if (segment.link) {
                    EXPECT_NE(help.find(segment.link), nullptr)
                        << "topic " << topic.number << " line " << i + 1 << " links to " << segment.link;
                }
            }
            EXPECT_LE(width, 76) << "topic " << topic.number << " line " << i + 1;
        }
    }
    for (int topic : {190, 300, 301, 106}) EXPECT_NE(help.find(topic), nullptr) << topic;
}

TEST(BundledHelp, EveryLinkLeadsToATopicAndEveryLineFits) {
    test::forEachCase(kHelpFiles, test::itself, everyLinkLeadsToATopicAndEveryLineFits);
}

void everyTitleFitsTheIndexUncut(const char* name) {
    std::ifstream in(std::string(VTX_BINARY_DIR) + "/install/logd/" + name, std::ios::binary);
    ASSERT_TRUE(in);
    int titles = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("@@ ", 0) != 0) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t title = line.find(' ', 3);
        ASSERT_NE(title, std::string::npos) << line;
        EXPECT_LE(DisplayWidth(line.substr(title + 1)), HelpFile::kMaxTitle) << line;
        ++titles;
    }
    EXPECT_GT(titles, 50);
}

TEST(BundledHelp, EveryTitleFitsTheIndexUncut) {
    test::forEachCase(kHelpFiles, test::itself, everyTitleFitsTheIndexUncut);
}

TEST(BundledHelpInEnglish, HoldsEveryTopicOfTheRussianFileAndNoOther) {
    HelpFile russian = installedHelp("vhelp.hlp"), english = installedHelp("vhelpen.hlp");
    for (const HelpTopic& topic : russian.topics())
        EXPECT_NE(english.find(topic.number), nullptr) << "topic " << topic.number << " " << topic.title;
    for (const HelpTopic& topic : english.topics())
        EXPECT_NE(russian.find(topic.number), nullptr) << "topic " << topic.number << " " << topic.title;
    // Both whole, not an English stub: the translation is about as long.
    for (const HelpTopic& topic : russian.topics()) {
        if (const HelpTopic* e = english.find(topic.number)) {
            EXPECT_GE(e->lines.size() * 2, topic.lines.size()) << "topic " << topic.number;
        }
    }
    // English means English: no Cyrillic letter (code page 866 0x80-0xAF,
    // 0xE0-0xF1) is left in a title or a line; a logical sign is 0xFF and
    // its code.
    auto cyrillic = [](const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c == 0xFF) ++i;
            else if ((c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1)) return true;
        }
        return false;
    };
    for (const HelpTopic& topic : english.topics()) {
        EXPECT_FALSE(cyrillic(topic.title)) << topic.number;
        for (std::size_t i = 0; i < topic.lines.size(); ++i)
            for (const HelpSegment& segment : topic.lines[i])
                EXPECT_FALSE(cyrillic(segment.text)) << "topic " << topic.number << " line " << i + 1;
    }
}

}  // namespace
}  // namespace vtx
