#include "files/work_protocol.h"

#include <algorithm>

#include "files/protocol_reader.h"
#include "files/replay_driver.h"
#include "platform/host_file_system.h"

namespace vtx {

// The file a replay reads and the driver that runs its records.
struct WorkProtocol::Source {
    Source(HostFile opened, Session& session) : file(std::move(opened)), lines(file), reader(lines), target(session) {}
    // Reading on after the given lines and records (a replay resumed from a
    // snapshot).
    Source(HostFile opened, Session& session, int linesBefore, int recordsBefore)
        : file(std::move(opened)), lines(file, linesBefore), reader(lines, recordsBefore), target(session) {}

    HostFile file;
    NumberedLines lines;
    ProtocolReader reader;
    EngineReplayTarget target;
    std::unique_ptr<ReplayDriver> driver;
};

namespace {

// A snapshot is taken once the replay has fewer bytes than this left to
// read (a few hundred records), so that undoing the last steps replays only
// those; and a new one only this many steps after the last.
constexpr std::size_t kSnapshotWindow = std::size_t(16) << 10;
constexpr int kSnapshotSpacing = 1024;

// The switch records a recording begins with; an Undo's recording puts its
// own in front of those it replays. What follows depends only on the
// switches they leave, not on how many there are.
struct SwitchRun {
    std::size_t bytes = 0;
    int records = 0;
    bool generalizeOn = false;
    bool autoMinimize = false;
};

SwitchRun leadingSwitches(std::string_view records) {
    SwitchRun run;
    while (run.bytes + 3 <= records.size() && records.substr(run.bytes + 1, 2) == "\r\n") {
        const char letter = records[run.bytes];
        if (letter == 'G' || letter == 'O') run.generalizeOn = letter == 'G';
        else if (letter == 'A' || letter == 'F') run.autoMinimize = letter == 'A';
        else break;
        run.bytes += 3;
        ++run.records;
    }
    return run;
}

// The switches no record sets: a replay from the beginning runs under them
// as they are at the moment of the Undo.
Switches unrecorded(Switches switches) {
    switches.generalizeOn = switches.autoMinimize = false;
    return switches;
}

int lineCount(std::string_view text) { return int(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// The state a faithful replay reached, and where in the recording: after
// its leading switch records (those it left) and `body`.
struct WorkProtocol::Snapshot {
    SessionSnapshot state;
    std::uint64_t generation = 0;
    bool generalizeOn = false;
    bool autoMinimize = false;
    std::string body;
    int bodySteps = 0;
    int bodyRecords = 0;
    Switches unrecorded;
    // The lines the replay had found by number, so that going on from here
    // does not walk the derivation to find them again.
    std::optional<LineIndex> lines;

    // Whether a recording with these records reaches this state on its way.
    bool within(std::uint64_t recording, std::string_view records) const {
        const SwitchRun run = leadingSwitches(records);
        return recording == generation && run.generalizeOn == generalizeOn && run.autoMinimize == autoMinimize &&
               records.substr(run.bytes).starts_with(body);
    }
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
        // A replay that begins now rebuilds what replaying the recording would.
        faithful_ = session_.flags.replaying;
        lineAfterStep_ = session_.derivation.currentLine();
        ownerAfterStep_ = session_.derivation.currentOwner();
        unrecordedAtStart_ = unrecorded(session_.switches);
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
    beginReplay(std::move(source), mode);
    return true;
}

void WorkProtocol::beginReplay(std::unique_ptr<Source> source, Mode mode) {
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
}

// Undo and Redo from the snapshot: the state is put back, the recording
// written as the replay from the beginning would have written it up to
// there, and the replay goes on in the redo file from the same place.
bool WorkProtocol::resumeFromSnapshot(Mode mode) {
    if (!useSnapshots_ || !snapshot_ || !snapshot_->within(redoGeneration_, redoRecords_) ||
        snapshot_->unrecorded != unrecorded(session_.switches))
        return false;
    const SwitchRun run = leadingSwitches(redoRecords_);
    const std::size_t prefix = run.bytes + snapshot_->body.size();
    const int steps = 2 + run.records + snapshot_->bodySteps;
    // Undo must not have stopped before the snapshot.
    if (mode == Mode::Undo && steps > savedStepCount_) return false;
    // The redo file is the derivation and then these records; those up to
    // the snapshot are read over, checked against what was recorded.
    HostFile rest = files_.openOwnForReading(work_->redoFile());
    const std::optional<std::size_t> size = rest.bytesLeft();
    if (!size || *size < redoRecords_.size()) return false;
    std::string header(*size - redoRecords_.size(), '\0');
    if (rest.read(header.data(), header.size()) != header.size()) return false;
    char buffer[1 << 14];
    for (std::size_t done = 0; done < prefix;) {
        const std::size_t want = std::min(sizeof buffer, prefix - done);
        if (rest.read(buffer, want) != want || std::string_view(redoRecords_).substr(done, want) != std::string_view(buffer, want))
            return false;
        done += want;
    }
    // The new recording's own switch records come first, as they stand now.
    std::string records = recorder_.switchRecords() + redoRecords_.substr(0, prefix);
    if (!snapshot_->state.restore(session_)) return false;
    if (!recorder_.resume(work_->recordingFile(), header, std::move(records), 2 + run.records + snapshot_->bodyRecords,
                          std::uint16_t(steps), redoGeneration_))
        return false;
    const int linesBefore = lineCount(header) + lineCount(std::string_view(redoRecords_).substr(0, prefix));
    beginReplay(std::make_unique<Source>(std::move(rest), session_, linesBefore, run.records + snapshot_->bodyRecords),
                mode);
    source_->driver->lineIndex().learnFrom(*snapshot_->lines);
    faithful_ = true;
    lineAfterStep_ = session_.derivation.currentLine();
    ownerAfterStep_ = session_.derivation.currentOwner();
    unrecordedAtStart_ = unrecorded(session_.switches);
    ++resumed_;
    return true;
}

// Whether the state still is what the recording replayed from its
// beginning gives: nothing but this continuous replay moved it, and every
// record was written again as it was read.
void WorkProtocol::followReplay(bool stepped) {
    const Derivation& d = session_.derivation;
    if (!stepped) {
        if (d.currentLine() != lineAfterStep_ || d.currentOwner() != ownerAfterStep_ || session_.flags.stepReplay ||
            unrecorded(session_.switches) != unrecordedAtStart_)
            faithful_ = false;
        recordedBeforeStep_ = recorder_.recordCount();
        return;
    }
    lineAfterStep_ = d.currentLine();
    ownerAfterStep_ = d.currentOwner();
    if (!faithful_ || !useSnapshots_) return;
    const ProtocolRecord& read = source_->driver->lastRecord();
    const ProtocolRecord& written = recorder_.lastWritten();
    // The same fields give the same text.
    const bool same = read.letter == written.letter && read.number == written.number && read.label == written.label &&
                      read.rule == written.rule;
    if (session_.flags.derivationComplete || recorder_.recordCount() != recordedBeforeStep_ + 1 || !same)
        faithful_ = false;
    if (faithful_ && recordingWhole() && !recorder_.grouping()) {
        std::optional<std::size_t> left = source_->file.bytesLeft();
        if (left && *left <= kSnapshotWindow) takeSnapshot();
    }
}

void WorkProtocol::takeSnapshot() {
    // An Undo's recording begins with the switch records alone only where
    // the derivation read back stands at the top level, as this one's did.
    if (recorder_.levelsLeftAtStart() != 0) return;
    const std::string& records = recorder_.records();
    const SwitchRun run = leadingSwitches(records);
    if (run.bytes == records.size()) return;
    const int bodySteps = recorder_.stepCounter - run.records;
    // Within one recording the records only grow, so a snapshot of it
    // stays on its way.
    if (snapshot_ && snapshot_->generation == recorder_.generation() && bodySteps < snapshot_->bodySteps + kSnapshotSpacing)
        return;
    if (!snapshot_) snapshot_ = std::make_unique<Snapshot>();
    Snapshot& s = *snapshot_;
    s.state.take(session_);
    s.generation = recorder_.generation();
    s.generalizeOn = run.generalizeOn;
    s.autoMinimize = run.autoMinimize;
    s.body.assign(records, run.bytes);
    s.bodySteps = bodySteps;
    s.bodyRecords = recorder_.recordCount() - run.records;
    s.unrecorded = unrecordedAtStart_;
    s.lines.emplace(session_.derivation);
    s.lines->learnFrom(source_->driver->lineIndex());
}

bool WorkProtocol::ReplayStep() {
    if (!source_) return false;
    WorkFlags& flags = session_.flags;
    ReplayDriver& driver = *source_->driver;
    driver.setQuestions(flags.stepReplay ? &screen_ : nullptr);
    followReplay(false);
    const ReplayStepResult result = driver.step();
    if (result == ReplayStepResult::Continue) followReplay(true);
    else faithful_ = false;
    switch (result) {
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
    // The redo file is this recording.
    redoGeneration_ = recorder_.generation();
    redoRecords_ = recorder_.records();
    if (!recorder_.writeFailed() && resumeFromSnapshot(Mode::Undo)) return true;
    NoQuestions none;
    ReadOutcome outcome;
    return startReplay(work_->redoFile(), Mode::Undo, none, outcome);
}

bool WorkProtocol::redo() {
    if (!work_) return false;
    recorder_.close();
    StopReplay();
    if (resumeFromSnapshot(Mode::Redo)) return true;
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
