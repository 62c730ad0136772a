// The protocol of an interactive run: the recording file in the protocol
// folder (held under its lock), a replay from an opened derivation file or
// from the redo file, Undo and Redo, and the restore of a recording left by
// a run that died. It is the session's Protocol: the commands report to it,
// the main loop asks it for replay steps.
//
// What it shows goes through ProtocolScreen, so the same protocol runs on
// the screen and in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/session.h"
#include "engine/session_snapshot.h"
#include "files/derivation_reader.h"
#include "files/engine_protocol.h"
#include "files/protocol_recorder.h"
#include "files/working_files.h"

namespace vtx {

// The screen as a replay needs it; the questions of step-by-step replay
// come through ReplayQuestions.
class ProtocolScreen : public ReplayQuestions {
public:
    // The dialogue that shows a replayed application step by step; none
    // when nothing is drawn.
    virtual RuleDialogue* ruleDialogue() { return nullptr; }
    // A checkpoint's label is shown (also in continuous replay); true when
    // it was confirmed with Ok.
    virtual bool checkpoint(std::string_view label) = 0;
    // "КОНЕЦ протокола".
    virtual void protocolEnded() = 0;
    // The derivation and the status line drawn again; `always` also during
    // a continuous replay.
    virtual void redraw(bool always) = 0;
    virtual void report(const Diagnostic& error) = 0;
    // A protocol that cannot be followed further: the record that could not
    // be read or carried out, and its line in the file.
    virtual void replayFault(int record, int fileLine) = 0;
    // The recording could not begin or go on: the work is no longer
    // protected, and Save keeps it without its history. `hostError` says
    // why (0: a line of the derivation cannot be written into a file).
    virtual void recordingStopped(int hostError) = 0;
};

class WorkProtocol : public Protocol {
public:
    WorkProtocol(Session& session, FileSystem& files, ProtocolScreen& screen);
    ~WorkProtocol() override;

    // Takes the protocol folder for this run. Until it is claimed nothing
    // is recorded.
    WorkingFiles::Claim claim(std::string_view folder);
    bool recordingLeftBehind() const { return work_ && work_->recordingLeftBehind(); }
    // The working files of the folder that was refused, when it was.
    const WorkingFiles* refusedFolder() const { return refused_.get(); }
    // The name is one of this run's working files, which nothing else may
    // write.
    bool isWorkingFile(std::string_view dosPath) const { return work_ && work_->isWorkingFile(dosPath); }
    // Shut-down: the working files are removed, the folder free again.
    void release();
    // An end without the save question: the recording is kept for the next
    // start to offer back, the folder free again.
    void releaseKeepingRecording();

    // ---- recording ----
    bool recording() const override { return recorder_.recording(); }
    // The recording holds the whole work since it began.
    bool recordingWhole() const { return work_ && recorder_.recording() && !recorder_.writeFailed(); }
    void StartRecording() override;
    void StopRecording() override { recorder_.stop(); }
    void ruleApplied(const AppliedRule& applied) override { events_.ruleApplied(applied); }
    void subderivationEntered(int ownerNumber) override { events_.subderivationEntered(ownerNumber); }
    void subderivationLeft() override { events_.subderivationLeft(); }
    void renumbered() override { events_.renumbered(); }
    void minimised() override { events_.minimised(); }
    void generalizationSwitched(bool on) override { events_.generalizationSwitched(on); }
    void autoMinimizeSwitched(bool on) override { events_.autoMinimizeSwitched(on); }
    void checkpoint(std::string_view label) override { events_.checkpoint(label); }
    void groupBegan() override { events_.groupBegan(); }
    void groupEnded() override { events_.groupEnded(); }

    // Undo and Redo begin from the snapshot of the state a replay reached
    // near its end when there is one for the recording (on by default; off,
    // they replay from the beginning, as the tests compare).
    void useSnapshots(bool on) { useSnapshots_ = on; }
    // How many Undo and Redo began from a snapshot.
    int resumedFromSnapshot() const { return resumed_; }

    std::uint16_t stepCounter() const { return recorder_.stepCounter; }
    int savedStepCount() const { return savedStepCount_; }
    // The program hands the records of a command to the host together,
    // when it waits for the user again: one write per command.
    void holdRecords(bool hold) { recorder_.holdRecords(hold); }
    void flushRecording() { recorder_.flush(); }

    // ---- replay ----
    bool ReplayStep() override;
    void StopReplay() override;

    // File/Open: the recording stops, the file is read (the two questions
    // through `decisions`), and a step-by-step replay starts when its
    // protocol is to be run. A fault names the file line; the derivation is
    // then as it was.
    ReadOutcome open(std::string_view dosPath, OpenDecisions& decisions);
    // Save and Save as: the recording so far copied to the file, which is
    // replaced only by a complete copy.
    ReplaceResult saveTo(std::string_view dosPath);
    // Undo: false (and nothing done) with two or fewer counted steps.
    bool undo();
    // Redo: the redo file replayed whole, silently.
    bool redo();
    // The recording a dead run left, replayed continuously like Redo, before
    // a new recording replaces it. The question of another logic goes to
    // `decisions`.
    bool restore(OpenDecisions& decisions);

private:
    struct Source;
    struct Snapshot;
    enum class Mode { Open, Undo, Redo };
    bool startReplay(std::string_view dosPath, Mode mode, OpenDecisions& decisions, ReadOutcome& outcome);
    void beginReplay(std::unique_ptr<Source> source, Mode mode);
    bool resumeFromSnapshot(Mode mode);
    void followReplay(bool stepped);
    void takeSnapshot();

    Session& session_;
    FileSystem& files_;
    ProtocolScreen& screen_;
    ProtocolRecorder recorder_;
    RecorderProtocol events_;
    std::unique_ptr<WorkingFiles> work_;
    std::unique_ptr<WorkingFiles> refused_;
    std::unique_ptr<Source> source_;
    std::unique_ptr<Snapshot> snapshot_;
    bool useSnapshots_ = true;
    int resumed_ = 0;
    // Since the recording began only this continuous replay has changed the
    // state, each record recorded again as it was read: the state is what
    // replaying the recording from its beginning gives.
    bool faithful_ = false;
    const DerivationLine* lineAfterStep_ = nullptr;
    const DerivationLine* ownerAfterStep_ = nullptr;
    int recordedBeforeStep_ = 0;
    Switches unrecordedAtStart_;
    // The recording the redo file holds: its number and records.
    std::uint64_t redoGeneration_ = 0;
    std::string redoRecords_;
    bool undoReplay_ = false;
    bool redoReplay_ = false;
    bool stoppedBeforeLast_ = false;
    bool stopShown_ = false;  // the user was told that the recording stopped
    int savedStepCount_ = 0;
};

}  // namespace vtx
