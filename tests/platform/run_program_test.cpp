// Starting programs directly: words split by us, the ".exe" rule, a program
// that cannot start, the folder it starts in, and the print queue's
// command from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "platform/files_temp_folder.h"
#include "platform/print_queue.h"
#include "platform/run_program.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using test::hostFileBytes;
using test::putHostFile;

TEST(RunProgram, WordsAreSplitAtBlanksAndNothingElse) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {" /q ~txt0987.~11 ~txt0987.~12", {"/q", "~txt0987.~11", "~txt0987.~12"}},
        {"vtxescp\t--print  ", {"vtxescp", "--print"}},
        {"lp -d 'my queue' $HOME;rm", {"lp", "-d", "'my", "queue'", "$HOME;rm"}},  // no shell quoting or expansion
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        EXPECT_EQ(splitWords(c.text), c.words) << c.text;
    });
}

class RunProgramFiles : public test::FilesTest {};

TEST_F(RunProgramFiles, ANameEndingInExeFindsTheHostProgramWithoutIt) {
    putHostFile(prog, "matrix9", "");
    putHostFile(prog, "tool.exe", "");
    struct Case {
        std::string dosPath;
        std::string host;  // empty: none
    } cases[] = {
        {"A:\\matrix9.exe", "matrix9"},
        {"A:\\MATRIX9.EXE", "matrix9"},
        {"A:\\matrix9", "matrix9"},
        {"A:\\tool.exe", "tool.exe"},  // the exact name wins
        {"A:\\tool", ""},
        {"A:\\absent.exe", ""},
        {"A:\\matrix9.ex", ""},
        {"A:\\", "."},  // the folder itself exists, but is no program (see below)
    };
    test::forEachCase(cases, &Case::dosPath, [&](const Case& c) {
        auto host = hostProgramPath(*files, c.dosPath);
        if (c.host.empty()) {
            EXPECT_FALSE(host) << c.dosPath;
        } else if (c.host == ".") {
            EXPECT_EQ(host, prog.string()) << c.dosPath;
        } else {
            EXPECT_EQ(host, (prog / c.host).string()) << c.dosPath;
        }
    });
    EXPECT_FALSE(runProgram(prog.string(), {}).started) << "a folder does not start";
    EXPECT_FALSE(runProgram((prog / "matrix9").string(), {}).started) << "an empty file that is not executable";
}

TEST_F(RunProgramFiles, AProgramStartsInTheFolderGivenWithItsWordsAndInput) {
    putHostFile(home, "input", "from the input file");
    RunOptions options;
    options.workingFolder = home.string();
    options.standardInput = (home / "input").string();
    RunResult run = runProgram("cp", {"/dev/stdin", "copy of input"}, options);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(hostFileBytes(home / "copy of input"), "from the input file");

    EXPECT_EQ(runProgram("false", {}).exitCode, 1) << "the exit code is passed on";
    EXPECT_FALSE(runProgram("no-such-program-anywhere", {}).started);
    EXPECT_FALSE(runProgram("", {}).started);
    options.workingFolder = (home / "missing").string();
    EXPECT_FALSE(runProgram("true", {}, options).started) << "a folder that is gone";
}

TEST_F(RunProgramFiles, ThePrintQueueCommandComesFromTheEnvironment) {
    ::unsetenv(std::string(kPrinterCommandVariable).c_str());
    EXPECT_EQ(PrintQueue::fromEnvironment().command(), (std::vector<std::string>{"lp", "-o", "raw"}));
    ::setenv(std::string(kPrinterCommandVariable).c_str(), "  ", 1);
    EXPECT_EQ(PrintQueue::fromEnvironment().command(), (std::vector<std::string>{"lp", "-o", "raw"}));
    const std::string job = (home / "job").string();
    ::setenv(std::string(kPrinterCommandVariable).c_str(), ("tee " + job).c_str(), 1);
    PrintQueue queue = PrintQueue::fromEnvironment();
    EXPECT_EQ(queue.command(), (std::vector<std::string>{"tee", job}));
    EXPECT_TRUE(queue.print(std::string("\x1b\x40" "one job\0with a NUL", 20)));
    EXPECT_EQ(hostFileBytes(job), std::string("\x1b\x40" "one job\0with a NUL", 20));
    // A tool beside the running program (this test) is found there.
    const std::string self = hostPlacesOfThisProcess().executable;
    ::setenv(std::string(kPrinterCommandVariable).c_str(), (hostNameOf(self) + " --print").c_str(), 1);
    EXPECT_EQ(PrintQueue::fromEnvironment().command(), (std::vector<std::string>{self, "--print"}));
    ::unsetenv(std::string(kPrinterCommandVariable).c_str());
    EXPECT_FALSE(PrintQueue({"false"}).print("refused"));
    EXPECT_FALSE(PrintQueue({}).print("no command"));
}

TEST(PrinterDevice, PrnInAnyCapitalsIsThePrinter) {
    for (std::string name : {"prn", "PRN", "Prn"}) EXPECT_TRUE(isPrinterDevice(name)) << name;
    for (std::string name : {"prn.txt", "pr", "lpt1", "", "prn "}) EXPECT_FALSE(isPrinterDevice(name)) << name;
}

}  // namespace
}  // namespace vtx
