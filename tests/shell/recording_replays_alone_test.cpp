// The recording of a run replayed in a session of its own, which loaded
// only the program's current logic, gives what the screen shows: after a
// change of logic (a formula only the logic before could read is refused),
// and with brackets written around whole formulas.
#include <gtest/gtest.h>

#include "engine/scripted_dialogue.h"
#include "files/derivation_reader.h"
#include "files/engine_protocol.h"
#include "files/protocol_reader.h"
#include "files/replay_driver.h"
#include "files/working_files.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

struct ReplayAloneFixture : test::ProgramFixture {
    ReplayAloneFixture() : ProgramFixture(true) { test::folderWithProtocol(work); }

    // A box that waits for a key the test did not give ends the test.
    void cycle(const char* keys) {
        t.backend.press(keys);
        try {
            if (!p.commandCycle() && p.context().state.reloadLogic) {
                // The pass ends as run() ends it, and the next one begins.
                p.context().session.protocol().StopRecording();
                p.context().session.protocol().StopReplay();
                p.ChooseLogicSystem();
                p.loadCurrentLogic();
            }
        } catch (const HeadlessBackend::ScriptEnded&) {
            std::string screen;
            for (const std::string& r : t.now().textRows()) screen += r + "\n";
            FAIL() << "waiting for a key on\n" << screen;
        }
    }

    struct ReadAll : OpenDecisions {
        bool readOtherLogic(std::string_view) override { return true; }
        bool startProtocol() override { return true; }
    };

    // The recording file read and replayed in a session of the program's
    // current logic only.
    std::string replayedAlone() {
        FileSystem files(HostPlaces{tree + "/veritrax", folder(), folder()});
        Session session;
        session.loadLogic(files, p.context().config.logicFile);
        HostFile file = files.openForReading(p.context().config.protocolDir + std::string(kRecordingFileName));
        if (!file.isOpen()) return "no recording file";
        NumberedLines lines(file);
        ReadAll yes;
        ReadOutcome read = ReadDerivation(lines, session.engine, yes);
        if (read.status != ReadOutcome::Status::Read || !read.replay) return "the recording does not read";
        session.flags.replaying = true;
        ProtocolReader reader(lines);
        EngineReplayTarget target(session);
        ReplayDriver driver(reader, session.engine, target);
        if (driver.run() != ReplayStepResult::Ended) return "the replay stopped";
        return testing::derivationText(session.fc, session.engine.derivation);
    }
};

TEST_F(ReplayAloneFixture, AFormulaOfTheLogicBeforeIsRefusedAndTheWorkReplaysInTheNewLogicAlone) {
    start();
    t.backend.setEndThrows(true);
    ASSERT_TRUE(p.claimWorkingFiles());
    ASSERT_EQ(p.context().session.engine.title.name, "Natural deduction");
    cycle("Left");  // the recording begins

    // File/Logic: the hilbert calculus, which knows neither P nor x.
    cycle("Esc f l y h Enter");
    ASSERT_EQ(p.context().session.engine.title.saveId, "HIL-PC-1");
    // Its second rule (F3), with no premises to choose, asks for A and B;
    // P(x) is refused, and asked again.
    t.backend.press("F3 Enter");
    t.backend.type("P(x)");
    t.backend.press("Enter");
    t.backend.snapshot();
    t.backend.press("Enter");
    t.backend.type("p");
    t.backend.press("Enter");
    t.backend.type("¬q");
    cycle("Enter");
    EXPECT_EQ(t.backend.snapshots().at(0).text({29, 10, 52, 14}),
              (test::Rows{"╒═════ Ошибка #1 ══════╕", "│                      │", "│ Тип имени неизвестен │",
                          "│                      │", "│          Ok          │"}));
    cycle("Ctrl+Home Left");
    EXPECT_EQ(t.now().text({2, 2, 24, 3}), (test::Rows{"2    p ⊃ (¬ q ⊃ p)     ", "1    ⊢                 "}));
    EXPECT_EQ(replayedAlone(), "2 p ⊃ (¬ q ⊃ p) [Ax1]\n1 ⊢\n");
}

// Brackets written around a whole premise and a whole value are not shown
// on their own lines, but they are where a rule puts the formula into
// another one; the recording keeps them.
TEST_F(ReplayAloneFixture, BracketsAroundAWholeFormulaReplayAsTheyWereShown) {
    start();
    t.backend.setEndThrows(true);
    ASSERT_TRUE(p.claimWorkingFiles());
    // File/New: the premise (P(a)), the goal Q(a); the recording begins
    // with the premise.
    t.backend.press("Esc f n y Ins");
    t.backend.type("(P(a))");
    t.backend.press("Enter Down Down Space");
    t.backend.type("Q(a)");
    cycle("Enter Esc y");
    cycle("Left");
    // ∨-introduction (F9) on the premise, with (R(a)) for B.
    t.backend.press("F9 Up Space Enter");
    t.backend.type("(R(a))");
    cycle("Enter");
    cycle("Ctrl+Home Left");
    EXPECT_EQ(t.now().text({2, 2, 24, 5}), (test::Rows{"2    P(a)              ", "4    (P(a)) ∨ (R(a))   ",
                                                      "1    ⊢                 ", "3    Q(a)              "}));
    EXPECT_EQ(replayedAlone(), "2 P(a) [premise]\n4 (P(a)) ∨ (R(a)) [OrI 2]\n1 ⊢\n3 Q(a)\n");
}

}  // namespace
}  // namespace vtx
