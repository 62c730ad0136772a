// The configuration file: defaults, loading, the printer list, the font
// files, and saving (with the installer's first file as the golden case).
#include <gtest/gtest.h>

#include "logic/config.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using namespace vtx::test;

const std::filesystem::path kFixtures = std::filesystem::path(VTX_FIXTURES) / "logic";

class ConfigTest : public FilesTest {
protected:
    Configuration load(std::string_view text) {
        put("veritrax.cfg", text);
        return loaded();
    }
    Configuration loaded() {
        Configuration config = defaultConfiguration(files->programPath());
        loadConfiguration(config, *files);
        return config;
    }
};

TEST_F(ConfigTest, WithoutAFileEverySettingHasItsDefault) {
    Configuration config = loaded();
    EXPECT_EQ(config.logicFile, "logd\\nec.vtx");
    EXPECT_EQ(config.aliases, "logd\\null.ini");
    EXPECT_EQ(config.helpFile, "logd\\vhelp.hlp");
    EXPECT_EQ(config.protocol, "logd\\new.prt");
    EXPECT_EQ(config.printFile, "logd\\new.tex");
    EXPECT_EQ(config.logicDir, "logd\\");
    EXPECT_EQ(config.protocolDir, "protocol\\");
    EXPECT_EQ(config.viewStyle, 1);
    EXPECT_FALSE(config.generalizeOn || config.filterOn || config.unificationOn || config.autoSaveConfig ||
                 config.autoMinimize);
    EXPECT_EQ(config.currentPrnDriver, 1);
    // The drivers the installer writes: the bundled installation prints.
    ASSERT_EQ(config.printerDriverCount, 2);
    EXPECT_EQ(config.printerDrivers[0].program, "matrix9.exe");
    EXPECT_EQ(config.printerDrivers[0].description, "Epson 9 pin");
    EXPECT_EQ(config.printerDrivers[1].program, "matrix9.exe");
    EXPECT_EQ(config.printerDrivers[1].description, "Seikosha 9.5 pin");
    EXPECT_EQ(config.programDirectory, "A:\\");
    // The fonts are not in the current directory: they are the program's.
    EXPECT_EQ(config.font8x8, "A:\\NL8.FNT");
    EXPECT_EQ(config.font8x14, "A:\\NL14.FNT");
    EXPECT_EQ(config.font8x16, "A:\\NL16.FNT");
}

TEST(ConfigPaths, TheProgramsFolderEndsWithABackslash) {
    EXPECT_EQ(programDirectoryOf("A:\\veritrax"), "A:\\");
    EXPECT_EQ(programDirectoryOf("C:\\VERITRAX\\VERITRAX.EXE"), "C:\\VERITRAX\\");
    EXPECT_EQ(programDirectoryOf("veritrax"), "");
    EXPECT_EQ(programDirectoryOf("C:\\" + std::string(100, 'D') + "\\x").size(), 67u);
}

TEST_F(ConfigTest, ReadsTheInstallersFile) {
    put("VERITRAX.CFG", hostFileBytes(kFixtures / "installer.cfg"));
    Configuration config = loaded();
    EXPECT_EQ(config.logicFile, "C:\\VERITRAX\\LOGDATA\\nec.vtx");
    EXPECT_EQ(config.aliases, "C:\\VERITRAX\\LOGDATA\\null.ali");
    EXPECT_EQ(config.helpFile, "C:\\VERITRAX\\vhelp.hlp");
    EXPECT_EQ(config.protocol, "C:\\VERITRAX\\PROTOCOL\\new.prt");
    EXPECT_EQ(config.printFile, "C:\\VERITRAX\\EXPORT\\new.tex");
    EXPECT_EQ(config.logicDir, "C:\\VERITRAX\\LOGDATA\\");
    EXPECT_EQ(config.protocolDir, "protocol\\") << "the installer writes none";
    EXPECT_EQ(config.viewStyle, 0);
    EXPECT_EQ(config.currentPrnDriver, 1);
    ASSERT_EQ(config.printerDriverCount, 2);
    EXPECT_EQ(config.printerDrivers[0].program, "matrix9.exe");
    EXPECT_EQ(config.printerDrivers[0].description, "Epson 9 pin");
    EXPECT_EQ(config.printerDrivers[1].description, "Seikosha 9.5 pin");
    EXPECT_EQ(config.font8x8, "A:\\nl8.fnt");
}

TEST_F(ConfigTest, KeysAreFoundWithoutRegardToCapitals) {
    Configuration config = load("[files]\r\nlogic file = x.vtx\r\nPROTOCOL DIR=p\\\r\nUnknown=1\r\n");
    EXPECT_EQ(config.logicFile, "x.vtx");
    EXPECT_EQ(config.protocolDir, "p\\");
    config = load("[Files]\r\nLogic File=first.vtx\r\nLogic File=last.vtx\r\n");
    EXPECT_EQ(config.logicFile, "last.vtx") << "a key given twice takes its last value";
}

TEST_F(ConfigTest, ValuesAreCutToTheirLengths) {
    Configuration config =
        load("[Files]\r\nLogic File=" + std::string(100, 'L') + "\r\nLogic Dir=" + std::string(100, 'D') + "\r\n" +
             "[Fonts]\r\n8x8Font=" + std::string(100, 'F') + "\r\n");
    EXPECT_EQ(config.logicFile, std::string(79, 'L'));
    EXPECT_EQ(config.logicDir, std::string(67, 'D'));
    EXPECT_EQ(config.font8x8, "A:\\" + std::string(76, 'F')) << "with the folder in front, cut again";
}

TEST_F(ConfigTest, FlagsAreTrueOnlyForYes) {
    const std::pair<const char*, bool> cases[] = {
        {"yes", true}, {"YES", true}, {"Yes", true}, {" yes ", true},
        {"1", false},  {"Y", false},  {"No", false}, {"", false},
    };
    test::forEachCase(cases, test::firstOf, [&](const auto& row) {
        const auto& [text, flag] = row;
        Configuration config = load(std::string("[Preferences]\r\nGeneralize=") + text + "\r\nFilter1=" + text +
                                    "\r\nUnification=" + text + "\r\nAuto Save Config=" + text +
                                    "\r\nMinimize=" + text + "\r\n");
        EXPECT_EQ(config.generalizeOn, flag) << text;
        EXPECT_EQ(config.filterOn, flag) << text;
        EXPECT_EQ(config.unificationOn, flag) << text;
        EXPECT_EQ(config.autoSaveConfig, flag) << text;
        EXPECT_EQ(config.autoMinimize, flag) << text;
    });
}

TEST_F(ConfigTest, NumbersThatAreNotDecimalKeepTheirDefaults) {
    struct Case {
        const char* text;
        int viewStyle;
        int driver;
    };
    const Case cases[] = {
        {"2", 2, 2},      {"0", 0, 0},   {"+2", 2, 2}, {"3", 1, 3},          {"-1", 1, -1},
        {"abc", 1, 1},    {"", 1, 1},    {"1x", 1, 1}, {"0x1", 1, 1},        {"$2", 1, 1},
        {"2 2", 1, 1},    {"-", 1, 1},   {"007", 1, 7}, {"99999999999", 1, 1}, {"2147483647", 1, 2147483647},
        {"-2147483648", 1, -2147483647 - 1},
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        Configuration config = load(std::string("[Preferences]\r\nView Style=") + c.text +
                                    "\r\nCurrentPrnDriver=" + c.text + "\r\n");
        EXPECT_EQ(config.viewStyle, c.viewStyle) << c.text;
        EXPECT_EQ(config.currentPrnDriver, c.driver) << c.text;
    });
}

TEST_F(ConfigTest, TheFirstTenPrinterDriversAreTaken) {
    std::string section = "[Printer Drives]\r\n";
    for (int i = 1; i <= 12; ++i) section += "drv" + std::to_string(i) + ".exe, Printer " + std::to_string(i) + "\r\n";
    Configuration config = load(section);
    ASSERT_EQ(config.printerDriverCount, 10);
    EXPECT_EQ(config.printerDrivers[9].program, "drv10.exe");
    EXPECT_EQ(config.printerDrivers[9].description, "Printer 10");
}

TEST_F(ConfigTest, PrinterLinesAreCutAtTheComma) {
    Configuration config = load("[Printer Drives]\r\n"
                                "averylongdrivername.exe,   " + std::string(50, 'd') + "  \r\n"
                                "plain.exe\r\n"
                                "two.exe, a, b\r\n"
                                ", nameless\r\n");
    ASSERT_EQ(config.printerDriverCount, 4);
    EXPECT_EQ(config.printerDrivers[0].program, "averylongdri");
    EXPECT_EQ(config.printerDrivers[0].description, std::string(40, 'd'));
    EXPECT_EQ(config.printerDrivers[1].program, "plain.exe");
    EXPECT_EQ(config.printerDrivers[1].description, "");
    EXPECT_EQ(config.printerDrivers[2].description, "a, b");
    EXPECT_EQ(config.printerDrivers[3].program, "");
    EXPECT_EQ(config.printerDrivers[3].description, "nameless");
}

TEST_F(ConfigTest, ASectionReplacesTheBuiltInDriversAndNoSectionKeepsThem) {
    struct Case {
        const char* file;
        int drivers;
        const char* first;
    };
    const Case cases[] = {
        {"[Files]\r\n", 2, "matrix9.exe"},
        {"[Printer Drives]\r\n[Files]\r\n", 0, ""},
        {"[printer drives]\r\nmine, My printer\r\n", 1, "mine"},
    };
    test::forEachCase(cases, &Case::file, [&](const Case& c) {
        put("veritrax.cfg", c.file);
        Configuration config = loaded();
        EXPECT_EQ(config.printerDriverCount, c.drivers) << c.file;
        if (c.drivers > 0) {
            EXPECT_EQ(config.printerDrivers[0].program, c.first) << c.file;
        }
    });
    // What setup writes is what the program has without it.
    put("veritrax.cfg", hostFileBytes(kFixtures / "installer.cfg"));
    Configuration installed = loaded();
    Configuration builtIn = defaultConfiguration(files->programPath());
    ASSERT_EQ(installed.printerDriverCount, builtIn.printerDriverCount);
    for (int i = 0; i < builtIn.printerDriverCount; ++i) {
        EXPECT_EQ(installed.printerDrivers[std::size_t(i)].program, builtIn.printerDrivers[std::size_t(i)].program);
        EXPECT_EQ(installed.printerDrivers[std::size_t(i)].description,
                  builtIn.printerDrivers[std::size_t(i)].description);
    }
}

TEST_F(ConfigTest, FontsAreFoundInTheProgramsFolder) {
    putHostFile(prog, "NL8.FNT", std::string(2048, '\0'));
    put("local.fnt", "");
    Configuration config =
        load("[Fonts]\r\n8x8Font=nl8.fnt\r\n8x14Font=LOCAL.FNT\r\n8x16Font=fonts\\nl16.fnt\r\n");
    EXPECT_EQ(config.font8x8, "A:\\nl8.fnt");
    EXPECT_TRUE(files->fileExists(config.font8x8)) << "the program's folder is drive A:";
    EXPECT_EQ(config.font8x14, "LOCAL.FNT") << "an existing file is used as it is";
    EXPECT_EQ(config.font8x16, "fonts\\nl16.fnt") << "a name with a folder is used as it is";
    config = load("[Fonts]\r\n8x8Font=C:nl8.fnt\r\n8x14Font=/opt/nl14.fnt\r\n");
    EXPECT_EQ(config.font8x8, "C:nl8.fnt");
    EXPECT_EQ(config.font8x14, "/opt/nl14.fnt");
}

TEST_F(ConfigTest, SavingTheInstallersFileGivesTheGoldenFile) {
    put("VERITRAX.CFG", hostFileBytes(kFixtures / "installer.cfg"));
    Configuration config = loaded();
    ReplaceResult result = saveConfiguration(config, *files);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(hostNames(home), std::vector<std::string>{"VERITRAX.CFG"}) << "the file keeps its name";
    EXPECT_EQ(bytesOf("VERITRAX.CFG"), hostFileBytes(kFixtures / "installer_saved.cfg"));
}

TEST_F(ConfigTest, SavedSettingsReadBack) {
    Configuration config = defaultConfiguration(files->programPath());
    config.logicFile = "C:\\LOGIC\\prop.vtx";
    config.protocolDir = "C:\\PROT\\";
    config.viewStyle = 2;
    config.generalizeOn = true;
    config.autoMinimize = true;
    config.currentPrnDriver = 4;
    ASSERT_TRUE(saveConfiguration(config, *files).ok());
    EXPECT_EQ(bytesOf("veritrax.cfg"),
              "[Files]\r\nLogic File=C:\\LOGIC\\prop.vtx\r\nAliases=logd\\null.ini\r\nHelp File=logd\\vhelp.hlp\r\n"
              "Protocol=logd\\new.prt\r\nPrint File=logd\\new.tex\r\nLogic Dir=logd\\\r\nProtocol Dir=C:\\PROT\\\r\n"
              "[Preferences]\r\nView Style=2\r\nGeneralize=Yes\r\nFilter1=No\r\nUnification=No\r\n"
              "Auto Save Config=No\r\nMinimize=Yes\r\n");
    Configuration back = loaded();
    EXPECT_EQ(back.logicFile, config.logicFile);
    EXPECT_EQ(back.protocolDir, config.protocolDir);
    EXPECT_EQ(back.viewStyle, 2);
    EXPECT_TRUE(back.generalizeOn && back.autoMinimize);
    EXPECT_EQ(back.currentPrnDriver, 1) << "CurrentPrnDriver is never written";
}

// The search time of Tools/Prove: 1 to 600 seconds, other values keep the
// default; written back after the printer only when it is not the default.
TEST_F(ConfigTest, ProveSecondsIsReadInItsRangeAndSavedWhenChanged) {
    for (auto [text, seconds] : {std::pair{"12", 12}, {"600", 600}, {"0", 5}, {"601", 5}, {"x", 5}})
        EXPECT_EQ(load(std::string("[Preferences]\r\nProve Seconds=") + text + "\r\n").proveSeconds, seconds) << text;
    Configuration config = defaultConfiguration(files->programPath());
    ASSERT_TRUE(saveConfiguration(config, *files).ok());
    EXPECT_EQ(bytesOf("veritrax.cfg").find("Prove"), std::string::npos);
    config.proveSeconds = 30;
    config.prnDriverChosen = true;
    ASSERT_TRUE(saveConfiguration(config, *files).ok());
    EXPECT_TRUE(bytesOf("veritrax.cfg").ends_with("Minimize=No\r\nCurrentPrnDriver=1\r\nProve Seconds=30\r\n"));
    EXPECT_EQ(loaded().proveSeconds, 30);
}

TEST_F(ConfigTest, AFailedSaveLeavesTheFileAndTellsWhy) {
    const std::string old = hostFileBytes(kFixtures / "installer.cfg");
    put("VERITRAX.CFG", old);
    Configuration config = loaded();
    config.viewStyle = 2;
    files->faults().writesBeforeFailure = 10;
    EXPECT_EQ(saveConfiguration(config, *files).status, ReplaceStatus::Failed);
    files->faults() = {.failCreate = true};
    EXPECT_EQ(saveConfiguration(config, *files).status, ReplaceStatus::NoTemporaryFile);
    files->faults() = {};
    EXPECT_EQ(bytesOf("VERITRAX.CFG"), old);
    EXPECT_EQ(hostNames(home), std::vector<std::string>{"VERITRAX.CFG"});
}

}  // namespace
}  // namespace vtx
