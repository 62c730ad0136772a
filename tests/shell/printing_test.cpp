// Printing on the screen: the printer-type list (command 60), how Save
// Config keeps the choice (a configuration in which nobody chose is saved
// without "CurrentPrnDriver", a choice made in the list with it), and the
// print run's messages.
#include <gtest/gtest.h>

#include "platform/files_temp_folder.h"
#include "shell/menu_bar.h"
#include "shell/printing.h"
#include "shell/program.h"
#include "platform/print_queue.h"
#include <cstdlib>
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

using test::hostFileBytes;
using test::putHostFile;

const std::filesystem::path kInstallerConfig = std::filesystem::path(VTX_FIXTURES) / "logic" / "installer.cfg";

struct PrintingTest : ::testing::Test {
    test::TempFolder work;
    test::TestKit t;
    std::string tree = std::string(VTX_BINARY_DIR) + "/install";
    std::unique_ptr<Program> p;

    void SetUp() override {
        putHostFile(work.path(), "veritrax.cfg", hostFileBytes(kInstallerConfig));
        p = std::make_unique<Program>(t.console, HostPlaces{tree + "/veritrax", work.path().string(), work.path().string()});
        t.backend.press("Enter");  // the about box
        p->startUp();
    }
    std::string saved() {
        p->DispatchMenuCommand(menu::SaveConfig);
        return hostFileBytes(work.path() / "veritrax.cfg");
    }
    bool snapshotShows(std::string_view text) {
        for (const std::string& r : t.backend.snapshots().back().textRows())
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PrintingTest, NoChoiceSavesNoCurrentPrnDriver) {
    t.backend.press("Down Esc");
    p->DispatchMenuCommand(menu::ChoosePrinter);
    EXPECT_EQ(p->context().config.currentPrnDriver, 1) << "Esc keeps the old entry";
    const std::string file = saved();
    EXPECT_EQ(file.find("CurrentPrnDriver"), std::string::npos) << file;
    EXPECT_TRUE(file.ends_with("Minimize=No\r\n")) << file;
}

TEST_F(PrintingTest, TheChosenEntryIsUsedAndSaved) {
    p->helpForTests().open(p->context().files, tree + "/logd/vhelp.hlp", 2, 5);  // the configuration names none there is
    t.backend.press("F1");  // the list's help topic
    t.backend.snapshot();
    t.backend.press("Esc Down");
    t.backend.snapshot();
    t.backend.press("Enter");
    p->DispatchMenuCommand(menu::ChoosePrinter);
    EXPECT_TRUE(snapshotShows(" Выберите тип принтера "));
    EXPECT_TRUE(snapshotShows("matrix9.exe  Epson 9 pin"));
    EXPECT_TRUE(snapshotShows("matrix9.exe  Seikosha 9.5 pin"));
    EXPECT_NE(t.backend.snapshots().at(0).textRow(5).find(" Тип принтера "), std::string::npos)
        << t.backend.snapshots().at(0).textRow(5);
    EXPECT_EQ(p->context().config.currentPrnDriver, 2);
    std::string file = saved();
    EXPECT_NE(file.find("Minimize=No\r\nCurrentPrnDriver=2\r\n"), std::string::npos) << file;
    EXPECT_LT(file.find("[Printer Drives]"), file.find("[Preferences]"));

    // The next run reads the choice back, and saving again keeps it.
    p = std::make_unique<Program>(t.console, HostPlaces{tree + "/veritrax", work.path().string(), work.path().string()});
    t.backend.press("Enter");
    p->startUp();
    EXPECT_EQ(p->context().config.currentPrnDriver, 2);
    file = saved();
    EXPECT_NE(file.find("CurrentPrnDriver=2\r\n"), std::string::npos) << file;

    // Tab chooses as Enter does; the list opens on the entry in use.
    t.backend.press("Up Tab");
    p->DispatchMenuCommand(menu::ChoosePrinter);
    EXPECT_EQ(p->context().config.currentPrnDriver, 1);

    // No drivers at all: a message, no empty list.
    p->context().config.printerDriverCount = 0;
    t.backend.snapshot();
    t.backend.press("Enter");
    p->DispatchMenuCommand(menu::ChoosePrinter);
    EXPECT_TRUE(snapshotShows("Нет драйвера принтера"));
    EXPECT_EQ(p->context().config.currentPrnDriver, 1);
}

TEST_F(PrintingTest, ThePrintRunAsksAndInformsOnTheScreen) {
    const std::vector<std::string> rows = {"    1   P       premise"};
    ::setenv(std::string(kPrinterCommandVariable).c_str(), "false", 1);
    t.backend.snapshot();
    t.backend.press("Esc");  // No
    printDerivationRows(p->context(), rows);
    EXPECT_TRUE(snapshotShows("Принтер не готов! Повторить?"));

    p->context().config.currentPrnDriver = 3;  // names no entry
    t.backend.snapshot();
    t.backend.press("Enter");
    printDerivationRows(p->context(), rows);
    EXPECT_TRUE(snapshotShows("Нет драйвера принтера"));
    ::unsetenv(std::string(kPrinterCommandVariable).c_str());
    EXPECT_EQ(test::hostNames(work.path()), std::vector<std::string>{"veritrax.cfg"}) << "no print file stays";
}

TEST_F(PrintingTest, FilePrintSendsTheDerivationThroughTheDriver) {
    p->context().config.logicFile = tree + "/logd/nec.vtx";  // the configuration names an installed system
    p->loadCurrentLogic();
    // A premise and its goal, typed as File/New takes them.
    t.backend.press("y Ins");
    t.backend.type("P(a)");
    t.backend.press("Enter Down Down Space");
    t.backend.type("P(a)");
    t.backend.press("Enter Esc y");
    p->DispatchMenuCommand(menu::New);
    ASSERT_EQ(p->context().session.engine.derivation.firstLine()->justification.text.view(), "premise");

    const std::filesystem::path out = work.path() / "printer.prn";
    ::setenv(std::string(kPrinterCommandVariable).c_str(), ("tee " + out.string()).c_str(), 1);
    p->DispatchMenuCommand(menu::Print);
    ::unsetenv(std::string(kPrinterCommandVariable).c_str());
    const std::string job = hostFileBytes(out);
    EXPECT_NE(job.find("premise"), std::string::npos) << "the rows reached the printer";
    EXPECT_TRUE(job.starts_with("\x1B")) << "as the driver's printer data, not the print text";
    EXPECT_EQ(test::hostNames(work.path()), (std::vector<std::string>{"printer.prn", "veritrax.cfg"}))
        << "no print file stays";
}

}  // namespace
}  // namespace vtx
