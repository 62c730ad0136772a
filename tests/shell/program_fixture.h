// veritrax on the headless screen, started from the bundled installation,
// driven by keys; the screen read back as literal rows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formula/parser.h"
#include "formula/signs.h"
#include "platform/files_temp_folder.h"
#include "shell/program.h"
#include "support/test_case.h"
#include "tui/tui_test_kit.h"

namespace vtx::test {

// A folder to start the program in, with a protocol folder of its own: a
// run (which claims its protocol folder) then never meets another test's.
inline std::string folderWithProtocol(const TempFolder& work) {
    std::filesystem::create_directories(work.path() / "protocol");
    return work.path().string();
}

// A protocol whose replay has a number of steps, counting what the main
// loop asks of it.
struct ScriptedReplay : Protocol {
    WorkFlags& flags;
    int length;
    int steps = 0, stops = 0, starts = 0;
    ScriptedReplay(WorkFlags& f, int replaySteps) : flags(f), length(replaySteps) {}
    void StartRecording() override { ++starts; }
    bool ReplayStep() override { return ++steps < length; }
    void StopReplay() override {
        ++stops;
        flags.replaying = flags.stepReplay = false;
    }
};

struct ProgramFixture : ::testing::Test {
    // The program runs from the installation tree; started in the tree
    // itself (no configuration file there), or in a folder of its own.
    explicit ProgramFixture(bool ownFolder = false)
        : p(t.console, HostPlaces{tree + "/veritrax", ownFolder ? folder() : tree, ownFolder ? folder() : tree}) {}

    TestKit t;
    std::string tree = std::string(VTX_BINARY_DIR) + "/install";
    TempFolder work;
    Program p;

    std::string folder() const { return work.path().string(); }
    // What the tests look at most, as the commands see it.
    FormulaContext& fc() { return p.context().session.fc; }
    Derivation& derivation() { return p.context().session.engine.derivation; }

    // Start-up with the about box answered, and the first pass's logic loaded.
    void start() {
        t.backend.press("Enter");
        p.startUp();
        p.loadCurrentLogic();
    }

    // A replay of this many steps installed as the program's protocol, in
    // step-by-step mode.
    ScriptedReplay& stepReplay(int steps) {
        auto owned = std::make_unique<ScriptedReplay>(p.context().session.flags, steps);
        ScriptedReplay& replay = *owned;
        p.context().session.setProtocol(std::move(owned));
        p.context().session.flags.replaying = p.context().session.flags.stepReplay = true;
        return replay;
    }

    // The keys of File/New as a user types a problem: each premise on a row
    // of its own, the goal below the separator, then Esc and Yes. The
    // command runs at the next cycle.
    void typeProblem(const std::vector<std::string>& premises, const std::string& goal) {
        t.backend.press("Esc f n y");
        for (const std::string& premise : premises) {
            t.backend.press("Ins");
            t.backend.type(premise);
            t.backend.press("Enter Down");
        }
        t.backend.press("Down Space");
        t.backend.type(goal);
        t.backend.press("Enter Esc y");
    }

    // Row r of the screen now, or of the i-th snapshot, in UTF-8.
    std::string row(int r) { return t.now().textRow(r); }
    std::string snapshotRow(std::size_t i, int r) { return t.backend.snapshots().at(i).textRow(r); }
    // Columns first..last of a row (1-based, inclusive).
    std::string cells(int r, int first, int last) { return t.now().text({first, r, last, r})[0]; }
    std::string snapshotCells(std::size_t i, int r, int first, int last) {
        return t.backend.snapshots().at(i).text({first, r, last, r})[0];
    }
};

// The program in a folder of its own with a protocol folder, its working
// files claimed, driven one command cycle at a time; a cycle that waits for
// a key the test did not give fails with the screen it waited on.
struct ClaimedProgramFixture : ProgramFixture {
    ClaimedProgramFixture() : ProgramFixture(true) { folderWithProtocol(work); }

    // Start-up with a box that waits for a key ending the test.
    void startClaimed() {
        start();
        t.backend.setEndThrows(true);
        ASSERT_TRUE(p.claimWorkingFiles());
    }

    void cycle(const std::string& keys) {
        t.backend.press(keys);
        runCycle(keys);
    }
    void runCycle(const std::string& after = {}) {
        try {
            p.commandCycle();
        } catch (const HeadlessBackend::ScriptEnded&) {
            std::string screen;
            for (const std::string& r : t.now().textRows()) screen += r + "\n";
            FAIL() << "waiting for a key" << (after.empty() ? "" : " after " + after) << " on\n" << screen;
        }
    }

    // A formula typed in UTF-8, parsed in the names as they stand.
    static FormulaTree formula(FormulaContext& fc, const char* text) {
        return parseFormula(fc, utf8ToInternal(text), fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula).value;
    }
    FormulaTree formula(const char* text) { return formula(fc(), text); }
};

}  // namespace vtx::test
