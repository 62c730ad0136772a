// The installer on the headless screen, installing from a distribution
// folder (drive A:) into the home folder (drive C:) of a temporary machine.
#include <gtest/gtest.h>

#include "platform/files_temp_folder.h"
#include "setup/installer.h"
#include "support/test_case.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

namespace fs = std::filesystem;
using test::Rows;
using Names = std::vector<std::string>;

class InstallerTest : public test::FilesTest {
protected:
    void SetUp() override {
        test::FilesTest::SetUp();
        // The distribution: program files on top, logics and samples below.
        test::putHostFile(prog, "NL8.FNT", "font");
        test::putHostFile(prog, "setup", "installer");
        test::putHostFile(prog, "LOGDATA/nec.vtx", "[Title]\r\nlogic\r\n");
        test::putHostFile(prog, "LOGDATA/null.ali", "[List of Aliases]\r\n");
        test::putHostFile(prog, "LOGDATA/derivdoc.tex", "\\documentclass{article}\r\n");
        test::putHostFile(prog, "PROTOCOL/p1.prt", "sample");
        fs::permissions(prog / "veritrax", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        installer = std::make_unique<Installer>(kit.kit, *files);
    }

    InstallOutcome run() {
        InstallOutcome outcome = installer->run();
        EXPECT_TRUE(kit.backend.scriptDone()) << "keys were left over";
        EXPECT_EQ(kit.backend.overruns(), 0) << "the installer wanted more keys";
        return outcome;
    }
    // Key names, and "snapshot" where the screen is to be kept.
    void press(std::string_view keys) {
        std::size_t at = 0;
        while (at < keys.size()) {
            std::size_t end = keys.find(' ', at);
            if (end == std::string_view::npos) end = keys.size();
            std::string_view name = keys.substr(at, end - at);
            if (name == "snapshot")
                kit.backend.snapshot();
            else if (!name.empty())
                kit.backend.press(name);
            at = end + 1;
        }
    }
    InstallOutcome install(std::string_view keys) {
        press(keys);
        return run();
    }
    // Screen rows, right blanks dropped.
    static Rows rows(const ScreenDump& dump, int from, int to) {
        Rows result;
        for (int row = from; row <= to; ++row) {
            std::string text = dump.textRow(row);
            text.erase(text.find_last_not_of(' ') + 1);
            result.push_back(text);
        }
        return result;
    }
    void clearField(int characters) {
        for (int i = 0; i < characters; ++i) kit.backend.press("Backspace");
    }

    test::TestKit kit;
    std::unique_ptr<Installer> installer;
};

TEST_F(InstallerTest, EveryDefaultInstallsIntoVeritraxInTheHomeFolder) {
    InstallOutcome outcome = install("Enter snapshot Enter snapshot Y snapshot Enter Y Enter Y Enter Y");
    ASSERT_TRUE(outcome.complete);

    const auto& shots = kit.backend.snapshots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(rows(shots[0], 1, 5), (Rows{"VERITRAX  Setup  Program", "", "", "Source of installation disk [A:]: A:", ""}));
    EXPECT_EQ(rows(shots[0], 8, 8), (Rows{"Directory for VERITRAX system: C:\\VERITRAX"}));
    EXPECT_EQ(rows(shots[1], 18, 18), (Rows{"Directory C:\\VERITRAX does not exist. Create it?"}));
    EXPECT_EQ(rows(shots[2], 18, 18), (Rows{""})) << "the question goes once answered";
    EXPECT_EQ(rows(shots[2], 9, 9), (Rows{"Directory for Logical systems descripton files: C:\\VERITRAX\\LOGDATA"}));
    EXPECT_EQ(rows(kit.shown(), 1, 3), (Rows{"Installation complete.", "Welcome to VERITRAX!", ""}));
    EXPECT_EQ(outcome.lastLines, (Names{"Installation complete.", "Welcome to VERITRAX!"}));

    fs::path installed = home / "VERITRAX";
    EXPECT_EQ(test::hostNames(installed), (Names{"EXPORT", "LOGDATA", "NL8.FNT", "PROTOCOL", "VERITRAX.CFG", "veritrax"}))
        << "the program files, the folders, the configuration, and no setup";
    EXPECT_EQ(test::hostNames(installed / "LOGDATA"), (Names{"derivdoc.tex", "nec.vtx", "null.ali"}));
    EXPECT_EQ(test::hostNames(installed / "EXPORT"), (Names{"derivdoc.tex"})) << "where Export writes";
    EXPECT_EQ(test::hostFileBytes(installed / "PROTOCOL" / "p1.prt"), "sample");
    EXPECT_EQ(test::hostFileBytes(installed / "VERITRAX.CFG"),
              test::hostFileBytes(fs::path(VTX_FIXTURES) / "setup" / "VERITRAX.CFG"));
    EXPECT_EQ(fs::status(installed / "veritrax").permissions() & fs::perms::owner_exec, fs::perms::owner_exec)
        << "a copied program stays runnable";
}

TEST_F(InstallerTest, AFolderIsTrimmedAndTheOffersFollowIt) {
    fs::create_directories(home / "LOGIC");
    kit.backend.press("b");
    clearField(12);
    kit.backend.type(" C:\\LOGIC\\  ");
    press("Enter snapshot Enter Y Enter Y Enter Y");
    ASSERT_TRUE(run().complete);
    const ScreenDump& shot = kit.backend.snapshots().at(0);
    EXPECT_EQ(rows(shot, 4, 4), (Rows{"Source of installation disk [A:]: B:"}));
    EXPECT_EQ(rows(shot, 9, 9), (Rows{"Directory for Logical systems descripton files: C:\\LOGIC\\LOGDATA"}));
    EXPECT_EQ(installer->folders().program, "C:\\LOGIC");
    std::string config = test::hostFileBytes(home / "LOGIC" / "VERITRAX.CFG");
    EXPECT_NE(config.find("\r\nHelp File=C:\\LOGIC\\vhelp.hlp\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("\r\nLogic Dir=C:\\LOGIC\\LOGDATA\\\r\n"), std::string::npos) << config;
}

TEST_F(InstallerTest, TheSourcePromptTakesOnlyDriveLettersFoldedToCapitals) {
    // d lies beyond the last drive, x and 1 name none, F5 is no letter.
    install("d x 1 F5 c Esc");
    EXPECT_EQ(installer->folders().source, "C:");
}

TEST_F(InstallerTest, EachAbortSaysWhyOnTwoLines) {
    struct Case {
        const char* name;
        std::string keys;  // after Enter at the source prompt
        Rows lines;
    };
    const std::vector<Case> cases = {
        {"declined", "Enter N", {"", "VERITRAX Setup Program abnormally terminated"}},
        {"Esc in a field", "Esc", {"", "VERITRAX Setup Program abnormally terminated"}},
        {"parent missing", "\\NOPE\\SUB Enter Y",
         {"Can't create directory", "VERITRAX Setup Program abnormally terminated"}},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        test::TestKit local;
        Installer inst(local.kit, *files);
        local.backend.press("Enter");
        if (c.keys.starts_with("\\")) {
            for (int i = 0; i < 12; ++i) local.backend.press("Backspace");
            local.backend.type("C:" + c.keys.substr(0, c.keys.find(' ')));
            local.backend.press(c.keys.substr(c.keys.find(' ') + 1));
        } else {
            local.backend.press(c.keys);
        }
        InstallOutcome outcome = inst.run();
        EXPECT_FALSE(outcome.complete) << c.name;
        if (c.lines[0].empty()) {
            EXPECT_EQ(outcome.lastLines.at(0), " ") << "a single blank: " << c.name;
        }
        Rows expected = c.lines;
        expected.push_back("");
        EXPECT_EQ(rows(local.shown(), 4, 6), expected) << c.name;
        EXPECT_EQ(rows(local.shown(), 1, 1), (Rows{"VERITRAX  Setup  Program"})) << c.name;
        EXPECT_FALSE(fs::exists(home / "VERITRAX" / "VERITRAX.CFG")) << c.name;
    });
}

TEST_F(InstallerTest, AFileThatCannotBeCopiedEndsTheInstallation) {
    // A folder where the copy of NL8.FNT would go.
    fs::create_directories(home / "VERITRAX" / "NL8.FNT");
    InstallOutcome outcome = install("Enter Enter Enter Y Enter Y Enter Y");
    EXPECT_FALSE(outcome.complete);
    EXPECT_EQ(rows(kit.shown(), 4, 6),
              (Rows{"NL8.FNT", "Can't copy file", "VERITRAX Setup Program abnormally terminated"}));
    EXPECT_TRUE(fs::exists(home / "VERITRAX" / "VERITRAX.CFG")) << "what was done before stays";
}

TEST_F(InstallerTest, InstallingOntoTheDistributionLeavesItWhole) {
    // The program folder is the distribution itself (A:\): nothing may be
    // emptied by copying a file onto itself.
    kit.backend.press("Enter");
    clearField(12);
    kit.backend.type("A:\\");
    press("Enter Enter Enter Y Enter");
    ASSERT_TRUE(run().complete);
    EXPECT_EQ(test::hostFileBytes(prog / "NL8.FNT"), "font");
    EXPECT_EQ(test::hostFileBytes(prog / "LOGDATA" / "nec.vtx"), "[Title]\r\nlogic\r\n");
}

TEST(InstallCommands, TheCommandsOfAnInstallation) {
    InstallFolders f;
    f.source = "A:";
    f.program = "C:\\VERITRAX";
    f.logic = "C:\\VERITRAX\\LOGDATA";
    f.exportTo = "C:\\VERITRAX\\EXPORT";
    f.protocol = "D:\\My Proofs";
    Names texts;
    for (const InstallCommand& command : installationCommands(f)) texts.push_back(command.text());
    EXPECT_EQ(texts, (Names{"Copy /v A:*.* C:\\VERITRAX >NUL", "Copy /v A:LOGDATA\\*.* C:\\VERITRAX\\LOGDATA >NUL",
                            "Copy /v A:PROTOCOL\\*.* D:\\My Proofs >NUL",
                            "Copy /v A:LOGDATA\\derivdoc.tex C:\\VERITRAX\\EXPORT >NUL", "Erase C:\\VERITRAX\\setup.exe"}));
    EXPECT_EQ(installationCommands(f)[2].target, "D:\\My Proofs") << "a name with a blank stays one name";
}

TEST(InstallCommands, FolderNamesAreTidied) {
    const std::pair<const char*, const char*> cases[] = {
        {"  C:\\VERITRAX  ", "C:\\VERITRAX"},
        {"D:\\LOGIC\\", "D:\\LOGIC"},
        {" D:\\LOGIC \\ ", "D:\\LOGIC"},
        {"C:\\", "C:"},
        {"", ""},
    };
    for (auto [typed, kept] : cases) EXPECT_EQ(tidyFolderName(typed), kept) << typed;
}

class EraseTest : public test::FilesTest {};

TEST_F(EraseTest, AnExeNameErasesTheProgramWithoutTheEnding) {
    put("inst/setup", "x");
    put("inst/keep.EXE", "y");
    EXPECT_TRUE(runInstallCommand(*files, InstallCommand::erase("C:\\inst\\setup.exe")).ok);
    EXPECT_TRUE(runInstallCommand(*files, InstallCommand::erase("C:\\inst\\KEEP.exe")).ok);
    EXPECT_TRUE(runInstallCommand(*files, InstallCommand::erase("C:\\inst\\gone.exe")).ok) << "nothing to erase";
    EXPECT_EQ(test::hostNames(home / "inst"), Names{}) << "setup and keep.EXE both erased";
}

}  // namespace
}  // namespace vtx
