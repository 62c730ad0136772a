// A configuration that could not be written is reported, whatever step
// failed: the user must not take the settings for saved. The file plan makes
// the failures, so the bundled installation is never written to.
#include <gtest/gtest.h>

#include "shell/program.h"
#include "shell/program_fixture.h"
#include "support/test_case.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

struct SaveConfigReport : test::ProgramFixture {
    // The last snapshot, taken while a box waits for its key.
    bool lastSnapshotShows(std::string_view text) {
        if (t.backend.snapshots().empty()) return false;
        for (const std::string& r : t.backend.snapshots().back().textRows())
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SaveConfigReport, EveryFailedSaveIsReportedAlsoAtQuit) {
    struct Case {
        const char* what;
        FaultInjection faults;
    };
    const Case cases[] = {
        {"no temporary file", {.failCreate = true}},
        {"a write", {.writesBeforeFailure = 0}},
        {"the rename", {.failRename = true}},
    };
    start();
    test::forEachCase(cases, &Case::what, [&](const Case& c) {
        p.context().files.faults() = c.faults;
        t.backend.press("Esc t c");
        t.backend.snapshot();
        t.backend.press("Enter");
        p.commandCycle();
        EXPECT_TRUE(lastSnapshotShows("Не могу записать конфигурацию")) << c.what;
    });
    p.context().files.faults() = {.failCreate = true};
    p.context().session.switches.autoSaveConfig = true;
    t.backend.snapshot();
    t.backend.press("Enter");
    p.shutDown();
    EXPECT_TRUE(lastSnapshotShows("Не могу записать конфигурацию"))
        << "the save at Quit";
    EXPECT_TRUE(t.backend.scriptDone());
}

}  // namespace
}  // namespace vtx
