#include "files/work_protocol.h"

#include "files/protocol_reader.h"
#include "files/replay_driver.h"
#include "platform/host_file_system.h"

namespace vtx {

// The file a replay reads and the driver that runs its records.
struct WorkProtocol::Source {
    Source(HostFile opened, Session& session) : file(std::move(opened)), lines(file), reader(lines), target(session) {}

    HostFile file;
    NumberedLines lines;
    ProtocolReader reader;
    EngineReplayTarget target;
    std::unique_ptr<ReplayDriver> driver;
};

WorkProtocol::WorkProtocol(Session& session, FileSystem& files, ProtocolScreen& screen)
    : session_(session),
      files_(files),
      screen_(screen),
      recorder_(files, session.switches),
      events_(recorder_, session.fc) {}

WorkProtocol::~WorkProtocol() = default;

WorkingFiles::Claim WorkProtocol::claim(std::string_view folder) {
    work_ = std::make_unique<WorkingFiles>(files_, folder);
    WorkingFiles::Claim claimed = work_->claim();
    if (claimed != WorkingFiles::Claim::Claimed) refused_ = std::move(work_);
    return claimed;
}

void WorkProtocol::release() {
    StopRecording();
    source_.reset();
    if (work_) work_->release();
    work_.reset();
}

void WorkProtocol::releaseKeepingRecording() {
    StopRecording();
    source_.reset();
    if (work_) work_->releaseKeepingRecording();
    work_.reset();
}

// Tried at every command while the recording is off, so that it begins
// again as soon as it can; the user is told once that it stopped.
void WorkProtocol::StartRecording() {
    if (!work_) return;
    if (recorder_.start(work_->recordingFile(), session_.engine)) {
        stopShown_ = false;
    } else {
        // What is left of an earlier recording is not the work any more:
        // it must not be offered back after a crash.
        if (files_.nameStatus(work_->recordingFile()).kind == FileSystem::NameStatus::Kind::OwnFile)
            files_.erase(work_->recordingFile());
        if (!stopShown_) screen_.recordingStopped(recorder_.failure());
        stopShown_ = true;
    }
    screen_.redraw(false);
}

// ---- replay ----

bool WorkProtocol::startReplay(std::string_view dosPath, Mode mode, OpenDecisions& decisions, ReadOutcome& outcome) {
    // The redo file is one of this run's own files, never read through a link.
    HostFile file = mode == Mode::Open ? files_.openForReading(dosPath) : files_.openOwnForReading(dosPath);
    auto source = std::make_unique<Source>(std::move(file), session_);
    if (!source->file.isOpen()) {
        outcome = {ReadOutcome::Status::Fault, FileFault{FileFaultKind::Truncated, 0, 0}, false};
        return false;
    }
    outcome = ReadDerivation(source->lines, session_.engine, decisions);
    if (outcome.status != ReadOutcome::Status::Read || !outcome.replay) {
        screen_.redraw(true);
        return outcome.status == ReadOutcome::Status::Read;
    }
    undoReplay_ = mode == Mode::Undo;
    redoReplay_ = mode == Mode::Redo;
    stoppedBeforeLast_ = false;
    ReplayOptions options;
    options.stopBefore = [this] {
        // Inside a group its first record has counted the whole of it.
        if (!undoReplay_ || recorder_.grouping() || recorder_.stepCounter != savedStepCount_ + 1) return false;
        stoppedBeforeLast_ = true;
        return true;
    };
    source->driver = std::make_unique<ReplayDriver>(source->reader, session_.engine, source->target, options);
    source_ = std::move(source);
    session_.flags.replaying = true;
    session_.flags.stepReplay = mode == Mode::Open;
    screen_.redraw(true);
    return true;
}

bool WorkProtocol::ReplayStep() {
    if (!source_) return false;
    WorkFlags& flags = session_.flags;
    ReplayDriver& driver = *source_->driver;
    driver.setQuestions(flags.stepReplay ? &screen_ : nullptr);
    switch (driver.step()) {
        case ReplayStepResult::Continue:
            screen_.redraw(false);
            return true;
        case ReplayStepResult::Checkpoint:
            screen_.redraw(true);
            if (screen_.checkpoint(driver.checkpointLabel())) flags.stepReplay = true;
            screen_.redraw(false);
            return true;
        case ReplayStepResult::Ended:
            if (stoppedBeforeLast_) {
                undoReplay_ = false;
                return false;
            }
            screen_.redraw(true);
            if (!redoReplay_) screen_.protocolEnded();
            undoReplay_ = redoReplay_ = false;
            return false;
        case ReplayStepResult::Declined:
            return false;
        case ReplayStepResult::Stopped: {
            const ReplayFault& fault = *driver.fault();
            if (fault.error != 0) screen_.report(Diagnostic(fault.error, Where::protocolRecord(fault.recordNumber)));
            else screen_.replayFault(fault.recordNumber, fault.fileLine);
            return false;
        }
    }
    return false;
}

void WorkProtocol::StopReplay() {
    const bool was = session_.flags.replaying;
    // A replay stopped inside a group ends it there.
    recorder_.groupEnded();
    source_.reset();
    session_.flags.replaying = session_.flags.stepReplay = false;
    undoReplay_ = redoReplay_ = false;
    if (was) screen_.redraw(false);
}

ReadOutcome WorkProtocol::open(std::string_view dosPath, OpenDecisions& decisions) {
    StopRecording();
    StopReplay();
    ReadOutcome outcome;
    startReplay(dosPath, Mode::Open, decisions, outcome);
    return outcome;
}

ReplaceResult WorkProtocol::saveTo(std::string_view dosPath) {
    recorder_.flush();
    if (!work_ || !recording() || recorder_.writeFailed()) return {ReplaceStatus::Failed, 0};
    return work_->saveRecordingAs(dosPath);
}

namespace {

// Undo, Redo and restore read files of this run: no questions.
struct NoQuestions : OpenDecisions {
    bool readOtherLogic(std::string_view) override { return true; }
    bool startProtocol() override { return true; }
};

}  // namespace

bool WorkProtocol::undo() {
    if (!work_ || recorder_.stepCounter <= 2) return false;
    recorder_.close();
    if (!work_->copyRecordingToRedo().ok()) return false;
    savedStepCount_ = recorder_.stepCounter;
    StopReplay();
    NoQuestions none;
    ReadOutcome outcome;
    return startReplay(work_->redoFile(), Mode::Undo, none, outcome);
}

bool WorkProtocol::redo() {
    if (!work_) return false;
    recorder_.close();
    StopReplay();
    NoQuestions none;
    ReadOutcome outcome;
    return startReplay(work_->redoFile(), Mode::Redo, none, outcome);
}

// A restore always runs the recording's protocol; only another logic is asked.
struct RestoreDecisions : OpenDecisions {
    explicit RestoreDecisions(OpenDecisions& asked) : asked(asked) {}
    bool readOtherLogic(std::string_view saveId) override { return asked.readOtherLogic(saveId); }
    bool startProtocol() override { return true; }
    OpenDecisions& asked;
};

bool WorkProtocol::restore(OpenDecisions& decisions) {
    if (!work_ || !work_->copyRecordingToRedo().ok()) return false;
    RestoreDecisions restoring(decisions);
    ReadOutcome outcome;
    return startReplay(work_->redoFile(), Mode::Redo, restoring, outcome);
}

}  // namespace vtx
