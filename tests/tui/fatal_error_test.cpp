// The fatal path: the terminal is given back first, then "Fatal Error:" and
// the text reach the standard output, and the program ends with code 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "support/host_files.h"
#include "support/test_case.h"
#include "tui/message_box.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

// Marks on the standard output when the terminal is given back.
class MarkingBackend : public HeadlessBackend {
public:
    void restore() override {
        HeadlessBackend::restore();
        std::fputs("[restored]", stdout);
    }
};

TEST(FatalErrorDeathTest, GivesTheTerminalBackThenWritesTheMessageAndExitsWithZero) {
    struct Case {
        std::string text;
        std::string output;
    };
    const Case cases[] = {
        {"Font file not found", "[restored]Fatal Error:Font file not found\n"},
        {std::string("Нет файла шрифтов"_cp866), "[restored]Fatal Error:Нет файла шрифтов\n"},
    };
    test::forEachCase(cases, &Case::output, [&](const Case& c) {
        // Made here, so the death test's child (maybe a new process) writes
        // into a file of this run's own.
        std::string path = testing::TempDir() + "vtx-fatal-error-output-XXXXXX";
        int made = mkstemp(path.data());
        ASSERT_GE(made, 0);
        close(made);
        EXPECT_EXIT(
            {
                std::fflush(stdout);
                int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                dup2(fd, 1);
                MarkingBackend backend;
                Console console(backend);
                FatalError(console, c.text);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(test::hostFileBytes(path), c.output);
        std::remove(path.c_str());
    });
}

}  // namespace
}  // namespace vtx
