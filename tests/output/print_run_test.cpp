// The print run: the rows reach the printer through the real driver, the
// driver's name follows the configuration and the ".exe" rule, and every
// way a run ends leaves neither of its two files behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "driver/printer_data.h"
#include "logic/config.h"
#include "output/print_run.h"
#include "platform/files_temp_folder.h"
#include "platform/print_queue.h"
#include "output/print_test_kit.h"

namespace vtx {
namespace {

using namespace std::string_literals;
using test::hostFileBytes;
using test::kPrintText;
using test::kRows;
using test::ScriptedPrintDialogue;
using test::putHostFile;

void putScript(const std::filesystem::path& file, const std::string& body) {
    putHostFile(file.parent_path(), file.filename().string(), "#!/bin/sh\n" + body);
    ::chmod(file.c_str(), 0755);
}

class PrintRunTest : public test::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        std::filesystem::create_symlink(VTX_MATRIX9, prog / "matrix9");
        config = defaultConfiguration(files->programPath());
        config.printerDriverCount = 0;
        addDriver("matrix9.exe", "Epson 9 pin");
        job = temp.path() / "job";
    }
    void addDriver(std::string program, std::string description) {
        config.printerDrivers[std::size_t(config.printerDriverCount++)] = {program, description};
    }
    PrintOutcome print(ScriptedPrintDialogue& dialogue, const PrintQueue& printer) {
        PrintServices services{*files, config, printer, dialogue};
        return printRows(kRows, services);
    }
    PrintQueue spooler() const { return PrintQueue({"tee", job.string()}); }
    void expectNoFilesLeft() {
        EXPECT_FALSE(std::filesystem::exists(home / std::string(kPrintTextFile)));
        EXPECT_FALSE(std::filesystem::exists(home / std::string(kPrinterDataFile)));
    }

    Configuration config;
    std::filesystem::path job;
};

TEST_F(PrintRunTest, TheRowsReachThePrinterThroughTheDriver) {
    // A driver in front of matrix9 that keeps a copy of the print text file.
    putScript(prog / "keeptext", "cp ~txt0987.~11 '" + (temp.path() / "text").string() + "'\nexec '" +
                                     (prog / "matrix9").string() + "' \"$@\"\n");
    addDriver("keeptext", "the same, with a copy");
    config.currentPrnDriver = 2;
    ScriptedPrintDialogue dialogue;
    EXPECT_EQ(print(dialogue, spooler()), PrintOutcome::Printed);
    EXPECT_EQ(hostFileBytes(temp.path() / "text"), kPrintText);
    EXPECT_EQ(hostFileBytes(job), printerData(kPrintText));
    EXPECT_NE(hostFileBytes(job).find("\x1b\x26\x00\x7e\x7e\x88\xc0\x30\x08\x14\x02\x14\x08\x30\xc0\x00\x00\x7e"s),
              std::string::npos);
    EXPECT_TRUE(dialogue.shown.empty());
    expectNoFilesLeft();

    // "matrix9.exe" itself, through the ".exe" rule.
    config.currentPrnDriver = 1;
    std::filesystem::remove(job);
    EXPECT_EQ(print(dialogue, spooler()), PrintOutcome::Printed);
    EXPECT_EQ(hostFileBytes(job), printerData(kPrintText));
    expectNoFilesLeft();
}

TEST_F(PrintRunTest, ADriverThatCannotStartIsReported) {
    addDriver("absent.exe", "not installed");
    putHostFile(prog, "plain", "not a program");
    addDriver("plain", "not executable");
    for (int entry : {2, 3, 0, 4, -1}) {  // 0, 4 and -1 name no entry
        config.currentPrnDriver = entry;
        ScriptedPrintDialogue dialogue;
        EXPECT_EQ(print(dialogue, spooler()), PrintOutcome::NoDriver) << entry;
        EXPECT_EQ(dialogue.shown, std::vector<std::string>{"Нет драйвера принтера"}) << entry;
        expectNoFilesLeft();
    }
    EXPECT_FALSE(std::filesystem::exists(job));
}

TEST_F(PrintRunTest, ARefusingSpoolerIsAskedAboutAndYesSendsTheWholeJobAgain) {
    {
        ScriptedPrintDialogue dialogue({true, true, false});
        EXPECT_EQ(print(dialogue, PrintQueue({"false"})), PrintOutcome::Cancelled);
        EXPECT_EQ(dialogue.shown, std::vector<std::string>(3, "Принтер не готов! Повторить?"));
        expectNoFilesLeft();
    }
    {
        ScriptedPrintDialogue dialogue({false});
        EXPECT_EQ(print(dialogue, PrintQueue({"/nonexistent/lp"})), PrintOutcome::Cancelled)
            << "a missing spooler client is a printer that is not ready";
        EXPECT_EQ(dialogue.shown.size(), 1u);
    }
    // A spooler that refuses the first job and takes the second.
    const std::filesystem::path flag = temp.path() / "refused-once";
    putScript(temp.path() / "spool", "if [ -e '" + flag.string() + "' ]; then cat > '" + job.string() +
                                         "'; else touch '" + flag.string() + "'; exit 1; fi\n");
    ScriptedPrintDialogue dialogue({true});
    EXPECT_EQ(print(dialogue, PrintQueue({(temp.path() / "spool").string()})), PrintOutcome::Printed);
    EXPECT_EQ(dialogue.shown.size(), 1u);
    EXPECT_EQ(hostFileBytes(job), printerData(kPrintText));
    expectNoFilesLeft();
}

TEST_F(PrintRunTest, ADriverThatFailsPrintsNothingNotEvenOldPrinterData) {
    putScript(prog / "failing", "exit 10\n");
    addDriver("failing", "always fails");
    config.currentPrnDriver = 2;
    put(std::string(kPrinterDataFile), "left over from a run that was killed");
    ScriptedPrintDialogue dialogue;
    EXPECT_EQ(print(dialogue, spooler()), PrintOutcome::NoPrinterData);
    EXPECT_FALSE(std::filesystem::exists(job));
    EXPECT_EQ(dialogue.shown, std::vector<std::string>{"Драйвер принтера не выдал данных для печати"});
    expectNoFilesLeft();
}

TEST_F(PrintRunTest, APrintTextFileThatCannotBeWrittenStartsNoDriver) {
    files->faults().writesBeforeFailure = 0;
    ScriptedPrintDialogue dialogue;
    EXPECT_EQ(print(dialogue, spooler()), PrintOutcome::NotWritten);
    EXPECT_EQ(dialogue.shown, std::vector<std::string>{"Не могу записать файл печати"});
    EXPECT_FALSE(std::filesystem::exists(job));
    expectNoFilesLeft();
}

TEST_F(PrintRunTest, TheDriverCommandIsTheProgramFolderTheEntryAndTheParameters) {
    EXPECT_EQ(driverCommand(config), "A:\\matrix9.exe /q ~txt0987.~11 ~txt0987.~12");
    config.currentPrnDriver = 2;
    EXPECT_EQ(driverCommand(config), "A:\\ /q ~txt0987.~11 ~txt0987.~12");
}

}  // namespace
}  // namespace vtx
