// veritrax started from a folder that is not its own: the relative names of
// its configuration lead to the program's folder, and a logic file that is
// nowhere is named before the empty window.
#include "shell/program.h"

#include <gtest/gtest.h>

#include "platform/files_temp_folder.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

struct OtherFolder : ::testing::Test {
    test::TempFolder somewhere;
    test::TestKit t;
    std::string tree = std::string(VTX_BINARY_DIR) + "/install";

    bool snapshotShows(std::size_t i, std::string_view text) {
        for (const std::string& r : t.backend.snapshots().at(i).textRows())
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(OtherFolder, TheDefaultsLeadToTheProgramsFolder) {
    Program p{t.console, HostPlaces{tree + "/veritrax", somewhere.path(), somewhere.path()}};
    t.backend.press("Enter");
    p.startUp();
    p.loadCurrentLogic();
    EXPECT_EQ(p.context().config.logicFile, "A:\\logd\\nec.vtx");
    EXPECT_EQ(p.context().config.helpFile, "A:\\logd\\vhelp.hlp");
    EXPECT_EQ(p.context().config.logicDir, "A:\\logd\\");
    EXPECT_EQ(p.context().config.protocolDir, "A:\\protocol\\");
    EXPECT_EQ(p.context().session.engine.title.name, "Natural deduction");
    EXPECT_NE(p.context().session.engine.rules[1], nullptr);
    EXPECT_EQ(t.backend.overruns(), 0) << "no message came up";
}

TEST_F(OtherFolder, NamesThatExistHereStayAndOnesThatExistNowhereAreKept) {
    test::putHostFile(somewhere.path(), "veritrax.cfg",
                      "[Files]\r\nLogic File = mine.vtx\r\nHelp File = gone.hlp\r\nLogic Dir = \\abs\\\r\n");
    test::putHostFile(somewhere.path(), "mine.vtx", "");
    Program p{t.console, HostPlaces{tree + "/veritrax", somewhere.path(), somewhere.path()}};
    t.backend.press("Enter");
    p.startUp();
    EXPECT_EQ(p.context().config.logicFile, "mine.vtx") << "found from the current folder";
    EXPECT_EQ(p.context().config.helpFile, "gone.hlp") << "nowhere: as written";
    EXPECT_EQ(p.context().config.logicDir, "\\abs\\") << "not relative";
}

TEST_F(OtherFolder, ALogicFileFoundNowhereIsNamedBeforeTheEmptyWindow) {
    test::putHostFile(somewhere.path(), "veritrax.cfg", "[Files]\r\nLogic File = logd\\none.vtx\r\n");
    Program p{t.console, HostPlaces{tree + "/veritrax", somewhere.path(), somewhere.path()}};
    t.backend.press("Enter");
    p.startUp();
    t.backend.snapshot();
    t.backend.press("Enter");
    p.loadCurrentLogic();
    EXPECT_TRUE(snapshotShows(0, "Файл логики не найден: logd\\none.vtx"));
    EXPECT_TRUE(t.backend.scriptDone());
    EXPECT_EQ(t.backend.overruns(), 0);
}

}  // namespace
}  // namespace vtx
