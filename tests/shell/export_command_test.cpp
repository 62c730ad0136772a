// File/Export on the screen: the name's editor, then the list of forms —
// Enter on the first writes the table in code page 866 as always, another
// item writes its form, Esc writes nothing — and the info row names the
// file written.
#include <gtest/gtest.h>

#include "platform/files_temp_folder.h"
#include "shell/menu_bar.h"
#include "shell/program.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

using test::hostFileBytes;

struct ExportTest : ::testing::Test {
    test::TempFolder work;
    test::TestKit t;
    std::string tree = std::string(VTX_BINARY_DIR) + "/install";
    std::unique_ptr<Program> p;

    void SetUp() override {
        p = std::make_unique<Program>(t.console, HostPlaces{tree + "/veritrax", work.path().string(), work.path().string()});
        t.backend.press("Enter");  // the about box
        p->startUp();
        p->context().config.logicFile = tree + "/logd/nec.vtx";
        p->loadCurrentLogic();
        t.backend.press("y Ins");
        t.backend.type("P(a)");
        t.backend.press("Enter Down Down Space");
        t.backend.type("Q(a)");
        t.backend.press("Enter Esc y");
        p->DispatchMenuCommand(menu::New);
        p->context().config.printFile = "new.tex";
    }
    std::string exported(const char* keys) {
        std::filesystem::remove(work.path() / "new.tex");
        t.backend.press(keys);
        p->DispatchMenuCommand(menu::Export);
        return hostFileBytes(work.path() / "new.tex");
    }
    std::string infoRow() { return t.now().textRow(p->context().window.infoRow()); }
};

TEST_F(ExportTest, TheFormIsChosenAfterTheName) {
    const std::string table = exported("Enter Enter");
    EXPECT_TRUE(table.starts_with("\\begin{tabular}{llll}\r\n")) << table;
    EXPECT_NE(infoRow().find("Экспорт записан в файл C:\\new.tex"), std::string::npos) << infoRow();

    const std::string fitch = exported("Enter Down Down Enter");
    EXPECT_TRUE(fitch.starts_with("\\begin{vtxfitch}{1}\r\n\\vtxhyp{")) << fitch;
    EXPECT_TRUE(exported("Enter Enter").starts_with("\\begin{vtxfitch}")) << "the list opens on the form taken last";

    const std::string utf8 = exported("Enter Up Enter");
    EXPECT_TRUE(utf8.starts_with("\\ifdefined\\inputencoding\\inputencoding{utf8}\\fi\r\n\\begin{tabular}")) << utf8;

    p->context().window.clearInfoRow();
    EXPECT_EQ(exported("Enter Esc"), "") << "Esc in the list writes nothing";
    EXPECT_FALSE(std::filesystem::exists(work.path() / "new.tex"));
    EXPECT_EQ(infoRow().find("Экспорт"), std::string::npos) << infoRow();
}

}  // namespace
}  // namespace vtx
