// --help and --version answered onto a C stream, as veritrax does without
// the C++ streams: the same text and exit codes as onto a C++ stream, and a
// write that fails (a full disk) is exit code 1, not success.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "platform/program_info.h"

using namespace vtx;

namespace {

// What answerInfoOption wrote onto a temporary C stream, and its answer.
std::pair<std::optional<int>, std::string> answeredOnFile(const std::vector<std::string>& arguments) {
    std::FILE* file = std::tmpfile();
    std::optional<int> code = answerInfoOption(arguments, "veritrax", "Usage: veritrax\n", file);
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
    std::fclose(file);
    return {code, text};
}

}  // namespace

TEST(ProgramInfo, CStreamAnswersAsTheCppStreamDoes) {
    const std::vector<std::vector<std::string>> cases{
        {"--help"}, {"--version"}, {"-x", "--version", "--help"}, {}, {"file.prt"}};
    for (const auto& arguments : cases) {
        std::ostringstream expected;
        std::optional<int> expectedCode = answerInfoOption(arguments, "veritrax", "Usage: veritrax\n", expected);
        auto [code, text] = answeredOnFile(arguments);
        EXPECT_EQ(code, expectedCode) << testing::PrintToString(arguments);
        EXPECT_EQ(text, expected.str()) << testing::PrintToString(arguments);
    }
    EXPECT_EQ(answeredOnFile({"--version"}).second.rfind("veritrax (VERITRAX) ", 0), 0u);
}

TEST(ProgramInfo, AFailedWriteIsExitCodeOne) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(answerInfoOption({"--help"}, "veritrax", "Usage: veritrax\n", full), 1);
    std::fclose(full);
}
