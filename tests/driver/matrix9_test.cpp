// The printer driver: its printer data byte for byte, its parameters,
// messages and exit codes, and a failing output that ends in bounded time.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/matrix9.h"
#include "driver/printer_data.h"
#include "platform/files_temp_folder.h"
#include "platform/print_queue.h"
#include "platform/run_program.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using namespace std::string_literals;
using test::FilesTest;
using test::hostFileBytes;
using test::putHostFile;

const std::filesystem::path kFixtures = std::filesystem::path(VTX_FIXTURES) / "driver";

class Matrix9Test : public FilesTest {
protected:
    int run(std::vector<std::string> parameters, const PrintQueue& printer = PrintQueue({"false"})) {
        out.str("");
        return runDriver(parameters, out, *files, printer, fastRetry);
    }
    std::ostringstream out;
    WriteRetry fastRetry{3, std::chrono::milliseconds(1)};
};

// Every symbol code, "\092" and "\061", invalid escapes, numbers that name
// nothing, Cyrillic with codes 128-159, CR LF line ends, a backslash that
// swallows a line end and one at the very end of the file.
TEST_F(Matrix9Test, PrinterDataMatchTheGoldenFile) {
    put("print.txt", hostFileBytes(kFixtures / "all_symbols.txt"));
    ASSERT_EQ(run({"/q", "print.txt", "print.prn"}), driver_exit::Done);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(bytesOf("print.prn"), hostFileBytes(kFixtures / "all_symbols.prn"));
}

TEST_F(Matrix9Test, TheForallSymbolLoadsItsGlyphIntoTheTilde) {
    const std::string glyph = "\x88\xc0\x30\x08\x14\x02\x14\x08\x30\xc0\x00\x00"s;
    EXPECT_EQ(printerData("\\389"), std::string(kPrinterStart) + "\x1b\x26\x00\x7e\x7e"s + glyph + "\x7e" +
                                        std::string(kPrinterEnd));
    EXPECT_EQ(printerData(""), std::string(kPrinterStart) + std::string(kPrinterEnd));
}

TEST_F(Matrix9Test, ParametersAreReadAsTheTableSays) {
    struct Case {
        std::vector<std::string> parameters;
        bool quiet;
        std::string input, output;
    } cases[] = {
        {{}, false, "", "prn"},
        {{"/q"}, true, "", "prn"},
        {{"in.txt", "/Q"}, true, "in.txt", "prn"},
        {{"-q", "in.txt", "out.prn"}, true, "in.txt", "out.prn"},
        {{"-Q", "in.txt", "out.prn", "more", "/x"}, true, "in.txt", "out.prn"},
        {{"/s", "in.txt"}, false, "/s", "in.txt"},  // the usage line's "/s" is no switch
        {{"/qq"}, false, "/qq", "prn"},
        {{std::string(90, 'a')}, false, std::string(79, 'a'), "prn"},
    };
    test::forEachCase(cases, [](const Case& c) { return testing::PrintToString(c.parameters); }, [&](const Case& c) {
        DriverOptions o = driverOptions(c.parameters);
        EXPECT_EQ(o.quiet, c.quiet) << testing::PrintToString(c.parameters);
        EXPECT_EQ(o.input, c.input) << testing::PrintToString(c.parameters);
        EXPECT_EQ(o.output, c.output) << testing::PrintToString(c.parameters);
    });
}

TEST_F(Matrix9Test, MessagesAndExitCodes) {
    const std::string banner = "Epson 9 pin printer Driver for veritrax\n";
    struct Case {
        std::vector<std::string> parameters;
        int exitCode;
        std::string messages;
    } cases[] = {
        {{}, driver_exit::NoInput, banner + "Usage:Prog [/s] <file.ext>\n"},
        {{"/q"}, driver_exit::NoInput, ""},
        {{"missing.txt", "out.prn"}, driver_exit::CannotOpen, banner + "Can not open missing.txt\n"},
        {{"-q", "missing.txt", "out.prn"}, driver_exit::CannotOpen, ""},
        {{"in.txt", "out.prn"}, driver_exit::Done, banner},
    };
    put("in.txt", "x\r\n");
    test::forEachCase(cases, [](const Case& c) { return testing::PrintToString(c.parameters); }, [&](const Case& c) {
        std::filesystem::remove(home / "out.prn");
        EXPECT_EQ(run(c.parameters), c.exitCode) << testing::PrintToString(c.parameters);
        EXPECT_EQ(out.str(), c.messages) << testing::PrintToString(c.parameters);
        EXPECT_EQ(std::filesystem::exists(home / "out.prn"), c.exitCode == driver_exit::Done);
    });
}

TEST_F(Matrix9Test, TheProgramItselfEndsWithTheseCodes) {
    put("in.txt", "A\\389\r\n");
    RunOptions options;
    options.workingFolder = home.string();
    EXPECT_EQ(runProgram(VTX_MATRIX9, {"/q"}, options).exitCode, driver_exit::NoInput);
    EXPECT_EQ(runProgram(VTX_MATRIX9, {"-q", "missing.txt", "out.prn"}, options).exitCode, driver_exit::CannotOpen);
    EXPECT_EQ(runProgram(VTX_MATRIX9, {"/Q", "IN.TXT", "out.prn"}, options).exitCode, driver_exit::Done);
    EXPECT_EQ(bytesOf("out.prn"), printerData("A\\389\r\n")) << "names found without regard to capitals";
}

TEST_F(Matrix9Test, AnOutputThatCannotBeWrittenEndsWithCode10AndLeavesNothing) {
    put("in.txt", "x\r\n");
    EXPECT_EQ(run({"in.txt", "nofolder\\out.prn"}), driver_exit::CannotOpen);
    EXPECT_NE(out.str().find("Can not write nofolder\\out.prn\n"), std::string::npos) << out.str();

    // The disk fills up half-way: no partial printer data stays behind.
    files->faults().writesBeforeFailure = 0;
    EXPECT_EQ(run({"/q", "in.txt", "out.prn"}), driver_exit::CannotOpen);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(home / "out.prn"));
}

TEST_F(Matrix9Test, ThePrinterDeviceIsThePrintQueue) {
    put("in.txt", "A\\389\r\n");
    const std::string job = (temp.path() / "job").string();
    for (std::string device : {"prn", "PRN"}) {
        std::filesystem::remove(job);
        ASSERT_EQ(run({"/q", "in.txt", device}, PrintQueue({"tee", job})), driver_exit::Done);
        EXPECT_EQ(hostFileBytes(job), printerData("A\\389\r\n"));
    }
    ASSERT_EQ(run({"/q", "in.txt"}, PrintQueue({"tee", job})), driver_exit::Done) << "prn is the default";
    // A spooler that refuses every job: a few attempts, then code 10.
    EXPECT_EQ(run({"in.txt"}, PrintQueue({"false"})), driver_exit::CannotOpen);
    EXPECT_NE(out.str().find("Can not write prn\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace vtx
