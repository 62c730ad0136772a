// The recording of the user's work: the recording file begins with the
// derivation as it stood when recording began (a derivation file whose end
// group says "protocol"), followed by one record per command. Every record
// is handed to the host as soon as it is written, so the recording file is
// the work in progress even when the program dies; the program holds the
// records of one command (or of a whole continuous replay) and hands them
// over together when it waits for the user again.
//
// The recorder also keeps the count of counted steps (stepCounter) that
// Undo works with: the switches and Renumber count also while nothing is
// recorded, checkpoints and rule applications only when they are written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/rule_application.h"
#include "files/protocol_records.h"
#include "platform/host_file.h"

namespace vtx {

class FileSystem;

class ProtocolRecorder {
public:
    ProtocolRecorder(FileSystem& files, const Switches& switches) : files_(files), switches_(switches) {}
    ProtocolRecorder(const ProtocolRecorder&) = delete;
    ProtocolRecorder& operator=(const ProtocolRecorder&) = delete;

    // StartRecording: the recording file at `dosPath` is replaced by the
    // derivation (end text "protocol") and G or O, A or F; then the current
    // subderivation is left level by level, each level recorded as "D". The
    // file stays open. False (recording stays off) when the file could not
    // be written; the old file is then as it was.
    bool start(std::string_view dosPath, Engine& engine);
    // The recording of an Undo or Redo that begins from a snapshot: the file
    // at `dosPath` is replaced by `header` (the derivation as the recording
    // being undone began) and `records`, as the replay from the beginning
    // would have written them, and stays open; `steps` of them are counted.
    // The recording keeps the generation it continues.
    bool resume(std::string_view dosPath, std::string_view header, std::string records, int recordCount,
                std::uint16_t steps, std::uint64_t generation);
    // StopRecording: "S", and the file is closed.
    void stop();
    // Closes the file without "S" (Undo and Redo take the file over as it is).
    void close();

    bool recording() const { return recording_; }
    // Every recording that begins from a derivation written anew has a
    // number of its own; one resumed from a snapshot keeps its number.
    std::uint64_t generation() const { return generation_; }
    // The records written since the derivation (its switch records first),
    // exactly as the file holds them.
    const std::string& records() const { return records_; }
    int recordCount() const { return recordCount_; }
    // The record written last.
    const ProtocolRecord& lastWritten() const { return lastWritten_; }
    // The subderivations the start left (one "D" each).
    int levelsLeftAtStart() const { return levelsLeft_; }
    // G or O, then A or F, for the switches as they stand.
    std::string switchRecords() const;
    std::uint16_t stepCounter = 0;
    // A record could not be written: the recording is no longer complete,
    // and it stops (the next start writes the work afresh).
    bool writeFailed() const { return writeFailed_; }
    // Held records wait for flush() (or stop, close), or until the file's
    // buffer is full.
    void holdRecords(bool hold) { holding_ = hold; }
    void flush();
    // Why the last start or record failed: the host's error number, or 0
    // when a line of the derivation cannot be written into a file at all.
    int failure() const { return failure_; }

    void renumbered() { counted("N"); }
    void minimised() { counted("Z"); }
    void generalization(bool on) { counted(on ? "G" : "O"); }
    void autoMinimize(bool on) { counted(on ? "A" : "F"); }
    void entered(int lineNumber);
    void left();
    void checkpoint(std::string_view label);
    void applied(const RuleRecord& record);
    // "P" (counted) and "E" around records that count as one step: the
    // rule applications between them add nothing to the count.
    void groupBegan();
    void groupEnded();
    bool grouping() const { return grouping_; }

private:
    void counted(std::string_view letter);
    void write(const std::string& record);
    void write(ProtocolRecord record);
    // A record that could not be written ends the recording.
    void stopOnFailure();
    // The recording made anew at dosPath by `fill` and kept open to record
    // into; false (with failure_) when it could not be put in place.
    bool writeAnew(std::string_view dosPath, const std::function<bool(HostFile&)>& fill);

    FileSystem& files_;
    const Switches& switches_;
    HostFile file_;
    bool recording_ = false;
    bool grouping_ = false;
    bool writeFailed_ = false;
    bool holding_ = false;
    int failure_ = 0;
    std::uint64_t generation_ = 0;
    std::string records_;
    int recordCount_ = 0;
    int levelsLeft_ = 0;
    ProtocolRecord lastWritten_;
};

// The text of one record, CR LF after every line.
std::string recordText(const ProtocolRecord& record);

}  // namespace vtx
