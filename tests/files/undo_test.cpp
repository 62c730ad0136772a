// Undo, Redo and restoring after a crash, put together from the pieces the
// program uses: the recording copied to the redo file, read back with no
// questions, a new recording started, and the old records replayed into it
// — for Undo up to one counted step before the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/derivation_reader.h"
#include "files/engine_protocol.h"
#include "files/files_fixture.h"
#include "files/protocol_reader.h"
#include "files/protocol_recorder.h"
#include "files/replay_driver.h"
#include "files/working_files.h"

namespace vtx::testing {
namespace {

struct NoQuestions : OpenDecisions {
    bool readOtherLogic(std::string_view) override { return true; }
    bool startProtocol() override { return true; }
};

class UndoRedo : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        std::filesystem::create_directories(home / "protocol");
        work = std::make_unique<WorkingFiles>(*files, "protocol");
        ASSERT_EQ(work->claim(), WorkingFiles::Claim::Claimed);
        recorder = std::make_unique<ProtocolRecorder>(*files, nec->switches);
        nec->setProtocol(std::make_unique<RecorderProtocol>(*recorder, nec->fc));
    }

    void startRecording() { ASSERT_TRUE(recorder->start(work->recordingFile(), nec->engine)); }

    // Reads the redo file, starts the next recording and replays into it,
    // up to the end or, for Undo, to the step before the last one.
    void replayRedoFile(std::optional<int> stopAt) {
        HostFile file = files->openForReading(work->redoFile());
        NumberedLines lines(file);
        NoQuestions none;
        ReadOutcome outcome = ReadDerivation(lines, nec->engine, none);
        ASSERT_EQ(outcome.status, ReadOutcome::Status::Read) << describe(outcome.fault);
        ASSERT_TRUE(outcome.replay);
        startRecording();
        ProtocolReader reader(lines);
        EngineReplayTarget target(*nec);
        ReplayOptions options;
        if (stopAt) options.stopBefore = [this, stopAt] { return recorder->stepCounter == *stopAt; };
        ReplayDriver driver(reader, nec->engine, target, options);
        EXPECT_EQ(driver.run(), ReplayStepResult::Ended);
    }

    bool undo() {
        if (recorder->stepCounter <= 2) return false;
        recorder->close();
        EXPECT_TRUE(work->copyRecordingToRedo().ok());
        savedStepCount = recorder->stepCounter;
        replayRedoFile(savedStepCount + 1);
        return true;
    }

    void redo() {
        recorder->close();
        replayRedoFile(std::nullopt);
    }

    std::unique_ptr<WorkingFiles> work;
    std::unique_ptr<ProtocolRecorder> recorder;
    int savedStepCount = 0;
};

TEST_F(UndoRedo, UndoTakesBackTheLastStepAndRedoBringsItBack) {
    nec->problem({"P(a)", "P(a) ⊃ Q(a)", "Q(a) ⊃ R(a)"}, "R(a)");
    startRecording();
    EXPECT_FALSE(undo());  // only the two switch records

    nec->apply(ImpE, {2, 3});
    const std::string afterFirst = nec->dump();
    nec->d.setCurrent(nec->d.lineNumbered(1));
    EXPECT_FALSE(nec->enterCommand());  // no subderivation: nothing is recorded
    nec->apply(ImpE, {6, 4});
    const std::string afterSecond = nec->dump();
    ASSERT_FALSE(nec->d.hasGap());

    ASSERT_TRUE(undo());
    EXPECT_EQ(nec->dump(), afterFirst);
    redo();
    EXPECT_EQ(nec->dump(), afterSecond);
    // Undo again, twice: each time one step less.
    ASSERT_TRUE(undo());
    EXPECT_EQ(nec->dump(), afterFirst);
    ASSERT_TRUE(undo());
    EXPECT_EQ(nec->d.lineCounter, 6);
    EXPECT_TRUE(nec->d.hasGap());
    // Each new recording begins with its own switch records and replays the
    // old ones, so what is left to undo now are switch records: the
    // derivation stays as it is.
    const std::string bare = nec->dump();
    ASSERT_TRUE(undo());
    EXPECT_EQ(nec->dump(), bare);
}

TEST_F(UndoRedo, UndoOfRenumberAndOfLeaving) {
    nec->problem({"P(a) ∨ Q(a)"}, "Q(a) ∨ P(a)");
    startRecording();
    nec->apply(OrE, {2});
    nec->enter(4);
    nec->apply(OrI2, {7}, {"Q(a)"});
    nec->leave();
    const std::string beforeRenumber = nec->dump();
    nec->d.renumberLines();
    recorder->renumbered();
    ASSERT_NE(nec->dump(), beforeRenumber);
    ASSERT_TRUE(undo());
    // The stop before the last counted step also passes over the "D" that
    // followed the step before it: the numbers are back, and the position
    // is the one before leaving.
    EXPECT_EQ(nec->dump(false), Logic::structure(beforeRenumber));
    EXPECT_EQ(nec->d.currentOwner(), nec->d.lineNumbered(4));
}

// Minimize and a global substitution are undone and redone like any step.
TEST_F(UndoRedo, UndoOfMinimizeAndOfGlobalSubstitution) {
    nec->problem({"P(a)", "R(a)"}, "∃ x P(x)");
    startRecording();
    nec->apply(ExI);
    const std::string beforeSubstitution = nec->dump();
    nec->script.globalValues.typed = {{"T1", "a"}};
    nec->apply(SubstFree);
    ASSERT_FALSE(nec->d.hasGap()) << nec->dump();
    const std::string beforeMinimise = nec->dump();
    nec->minimiseCommand();
    const std::string minimised = nec->dump();
    ASSERT_NE(minimised, beforeMinimise);

    ASSERT_TRUE(undo());
    EXPECT_EQ(nec->dump(), beforeMinimise);
    redo();
    EXPECT_EQ(nec->dump(), minimised);
    ASSERT_TRUE(undo());
    ASSERT_TRUE(undo());
    EXPECT_EQ(nec->dump(), beforeSubstitution);
}

// A run that died leaves its recording, without the "S" of a shut-down:
// the next run restores the work from it and goes on recording.
TEST_F(UndoRedo, RestoredAfterARunThatDied) {
    nec->problem({"∃ x P(x)"}, "∃ y P(y)");
    startRecording();
    nec->apply(ExE, {2});
    nec->enter(1);
    nec->apply(ExITerm, {}, {"x"});
    const std::string lost = nec->dump();
    recorder.reset();  // no shut-down
    work.reset();

    auto next = fresh();
    WorkingFiles again(*files, "protocol");
    ASSERT_EQ(again.claim(), WorkingFiles::Claim::Claimed);
    ASSERT_TRUE(again.recordingLeftBehind());
    ASSERT_TRUE(again.copyRecordingToRedo().ok());
    nec = std::move(next);
    work = std::make_unique<WorkingFiles>(*files, "protocol");
    recorder = std::make_unique<ProtocolRecorder>(*files, nec->switches);
    nec->setProtocol(std::make_unique<RecorderProtocol>(*recorder, nec->fc));
    replayRedoFile(std::nullopt);
    EXPECT_EQ(nec->dump(), lost);
    // The restored work is the new recording's work: it can be undone.
    ASSERT_TRUE(undo());
    EXPECT_TRUE(nec->d.lineNumbered(1)->gap() == 0 && nec->d.hasGap());
}

}  // namespace
}  // namespace vtx::testing
