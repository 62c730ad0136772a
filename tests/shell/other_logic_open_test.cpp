// A derivation written in another logic, opened: a logic of the logic
// folder with its SaveID is offered and loaded for it; else the question
// about its logic comes before any of its formulas is read in this one, so
// a file whose formulas this logic cannot read is asked about, not called
// damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "shell/program_fixture.h"

namespace vtx {
namespace {

struct OtherLogic : test::ProgramFixture {
    OtherLogic() : ProgramFixture(true) {
        test::folderWithProtocol(work);
        // a = b: nec.vtx has no equality.
        std::filesystem::copy_file(tree + "/protocol/EQSYMM.prt", work.path() / "protocol" / "eqsymm.prt");
    }
    // Whether a message box in the snapshot shows the text line.
    bool shows(std::size_t shot, const std::string& text) {
        for (int r = 1; r <= 25; ++r)
            if (snapshotRow(shot, r).find("│ " + text + " │") != std::string::npos) return true;
        return false;
    }
    // File/Open of the file; the box of its logic's question is snapshot 0,
    // and each key of `answers` after it is preceded by a snapshot.
    void open(const std::vector<const char*>& answers) {
        start();
        t.backend.setEndThrows(true);
        ASSERT_TRUE(p.claimWorkingFiles());
        p.context().config.protocol = "protocol\\eqsymm.prt";
        t.backend.press("Esc f o y End Backspace Backspace Backspace Backspace Backspace e q s y m m . p r t Enter");
        for (const char* answer : answers) {
            t.backend.snapshot();
            t.backend.press(answer);
        }
        p.commandCycle();
    }
};

TEST_F(OtherLogic, ItsLogicIsLoadedAndTheFileOpenedInIt) {
    open({"y"});
    EXPECT_TRUE(shows(0, "Вывод записан в логике eq.vtx. Загрузить её ?"));
    EXPECT_TRUE(p.context().state.reloadLogic);
    t.backend.press("n");  // its protocol is not run
    p.startPass(false);
    EXPECT_EQ(p.context().session.engine.title.name, "Equality ND");
    EXPECT_TRUE(row(2).starts_with("│2    a = b ")) << row(2);
    EXPECT_FALSE(p.context().session.flags.derivationChanged);
}

TEST_F(OtherLogic, NoAndNoLeavesTheDerivationAsItWas) {
    open({"n", "n"});
    EXPECT_TRUE(shows(1, "Протокол записан в системе EQ-ND-1. Читать?"));
    EXPECT_FALSE(p.context().state.reloadLogic);
    EXPECT_TRUE(row(2).starts_with("│1    ⊢ ")) << row(2);
}

TEST_F(OtherLogic, ReadInThisLogicItsFormulasAreFoundUnreadable) {
    open({"n", "y", "Enter"});
    bool damaged = false;
    for (int r = 1; r <= 25; ++r) damaged = damaged || snapshotRow(2, r).find("испорчен") != std::string::npos;
    EXPECT_TRUE(damaged);
}

}  // namespace
}  // namespace vtx
