// The help file format: topic lines, comments, links and what is not a
// link, and the faults a hand-written file may have.
#include <gtest/gtest.h>

#include "support/test_case.h"
#include "tui/help_file.h"

namespace vtx {
namespace {

using Segments = std::vector<HelpSegment>;

TEST(HelpFile, LinesAreTakenApartIntoTextAndLinks) {
    struct Case {
        const char* line;
        Segments segments;
    };
    const Case cases[] = {
        {"plain", {{"plain", 0}}},
        {"", {}},
        {"see {{12|rules}} here", {{"see ", 0}, {"rules", 12}, {" here", 0}}},
        {"{{5|a}}{{999|b}}", {{"a", 5}, {"b", 999}}},
        {"{{5|a|b}}", {{"a|b", 5}}},
        {"{{{5|x}}", {{"{", 0}, {"x", 5}}},
        {"{{5|\xFF\x85-intro}}", {{"\xFF\x85-intro", 5}}},
        // Not links: shown as they stand.
        {"{{12|}}", {{"{{12|}}", 0}}},
        {"{{0|x}}", {{"{{0|x}}", 0}}},
        {"{{1000|x}}", {{"{{1000|x}}", 0}}},
        {"{{12x|y}}", {{"{{12x|y}}", 0}}},
        {"{{|y}}", {{"{{|y}}", 0}}},
        {"{{12|open", {{"{{12|open", 0}}},
        {"{ {1|x}}", {{"{ {1|x}}", 0}}},
    };
    test::forEachCase(cases, &Case::line, [&](const Case& c) {
        EXPECT_EQ(parseHelpLine(c.line), c.segments) << c.line;
    });
}

TEST(HelpFile, TopicsCommentsAndBlankLines) {
    HelpFile help = HelpFile::fromText(
        "before the first topic\r\n"
        "@@ 20 Second\r\n"
        "b1\r\n"
        "\r\n"
        ";; a comment\r\n"
        "b2\r\n"
        "\r\n"
        "   \r\n"
        "@@ 3   First title  \n"
        "a\tb\n"
        "@@ 7\n");
    ASSERT_EQ(help.topics().size(), 3u);
    EXPECT_EQ(help.topics()[0].number, 3) << "in order of number";
    EXPECT_EQ(help.topics()[0].title, "First title");
    EXPECT_EQ(help.topics()[0].lines, (std::vector<HelpLine>{{{"a       b", 0}}})) << "a tab to the next 8";
    const HelpTopic* second = help.find(20);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->title, "Second");
    EXPECT_EQ(second->lines, (std::vector<HelpLine>{{{"b1", 0}}, {}, {{"b2", 0}}}))
        << "the comment goes, blank lines at the end go";
    EXPECT_EQ(help.find(7)->title, "");
    EXPECT_TRUE(help.find(7)->lines.empty());
    EXPECT_EQ(help.find(4), nullptr);
}

TEST(HelpFile, FaultyTopicLinesStartNothing) {
    HelpFile help = HelpFile::fromText(
        "@@ 1 One\n"
        "one\n"
        "@@ 0 Zero\n"
        "zero\n"
        "@@ 1000 Big\n"
        "big\n"
        "@@ 12x Bad\n"
        "bad\n"
        "@@\n"
        "empty\n"
        "@@ 1 Again\n"
        "again\n"
        "@@ 2 " + std::string(40, 'T') + "\n"
        "two\n");
    ASSERT_EQ(help.topics().size(), 2u);
    EXPECT_EQ(help.find(1)->title, "One") << "the first topic of a number stays";
    EXPECT_EQ(help.find(1)->lines, (std::vector<HelpLine>{{{"one", 0}}})) << "nothing of the faulty topics runs in";
    EXPECT_EQ(help.find(2)->title, std::string(30, 'T')) << "titles are cut to 30 characters";
}

TEST(HelpFile, AJunkFileStaysWithinBounds) {
    std::string junk = "@@ 1 Junk\n";
    for (int i = 0; i < HelpFile::kMaxTopicLines + 50; ++i) junk += "x\x01\xFF\n";
    HelpFile help = HelpFile::fromText(junk);
    ASSERT_EQ(help.topics().size(), 1u);
    EXPECT_EQ(int(help.topics()[0].lines.size()), HelpFile::kMaxTopicLines);
    EXPECT_EQ(help.topics()[0].lines[0], (HelpLine{{"x\x01\xFF", 0}})) << "a lone 0xFF at the end is kept as a byte";
}

}  // namespace
}  // namespace vtx
