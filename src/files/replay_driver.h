// Running a protocol against the engine: one record per step, each read
// whole first, then executed through the same operations as the commands
// (so that a running recording receives the replayed work again). The
// operations come through ReplayTarget, the few places where the replay
// meets the engine.
//
// The first fault stops the replay and is kept with its record number and
// file line: a record that cannot be read, a rule number that names no rule
// (error 29), an "I" whose number names no line (error 30), and, when asked
// for, a rule application that did not succeed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/derivation.h"
#include "engine/rule_dialogue.h"
#include "files/protocol_reader.h"
#include "files/replay_dialogue.h"

namespace vtx {

struct Engine;

// The operations a protocol drives; each behaves as its command does,
// recording included.
class ReplayTarget {
public:
    virtual ~ReplayTarget() = default;
    // Applies the rule in the slot with the dialogue's choices; true when
    // the application succeeded, else `error` is the error it reported (or 0).
    virtual bool applyRule(int slot, RuleDialogue& dialogue, int& error) = 0;
    virtual void renumber() = 0;
    virtual void minimise() = 0;
    virtual void setGeneralize(bool on) = 0;
    virtual void setAutoMinimize(bool on) = 0;
    // Enter the subderivation of the current line, and leave the current
    // subderivation; false when there is none.
    virtual bool enter() = 0;
    virtual bool leave() = 0;
    // "P" and "E": the records between are one step of the new recording too.
    virtual void beginGroup() {}
    virtual void endGroup() {}
};

enum class ReplayFaultKind {
    Record,             // the record could not be read (see record)
    BadRule,            // error 29: no rule in that slot
    NoSubderivation,    // error 30: no line with that number
    ApplicationFailed,  // the application did not succeed (see choice)
};

struct ReplayFault {
    ReplayFaultKind kind = ReplayFaultKind::Record;
    int recordNumber = 0;
    int fileLine = 0;
    int error = 0;  // the system's error number (29, 30), else 0
    std::optional<RecordFault> record;
    ReplayChoiceFault choice = ReplayChoiceFault::None;
};

std::string describe(const ReplayFault& fault);

enum class ReplayStepResult {
    Continue,    // a record was executed
    Checkpoint,  // an "M" record: its label is checkpointLabel()
    Ended,       // "S" or the end of the file
    Declined,    // the person ended a step-by-step replay
    Stopped,     // a fault (fault())
};

struct ReplayOptions {
    // Step-by-step replay: the questions before each record; none for a
    // continuous replay.
    ReplayQuestions* questions = nullptr;
    // Drawing during the replay (the screen's dialogue); none headless.
    RuleDialogue* screen = nullptr;
    // An application that fails stops the replay (the checker); otherwise
    // the replay goes on with the next record, as it does on the screen.
    bool stopOnFailedApplication = false;
    // Asked after each record is read and before it acts; true ends the
    // replay there, the record not executed (Undo: its count of steps has
    // come back to one below the count it undoes).
    std::function<bool()> stopBefore;
};

class ReplayDriver {
public:
    ReplayDriver(ProtocolReader& reader, Engine& engine, ReplayTarget& target, ReplayOptions options = {});

    ReplayStepResult step();
    // Steps until the protocol ends or stops; checkpoints do not stop it.
    ReplayStepResult run();

    const std::optional<ReplayFault>& fault() const { return fault_; }
    const std::string& checkpointLabel() const { return checkpointLabel_; }
    LineIndex& lineIndex() { return lines_; }
    // The record the last step read (and executed, unless it ended there).
    const ProtocolRecord& lastRecord() const { return last_; }
    int recordsExecuted() const { return records_; }
    int applications() const { return applications_; }

    // Switches between step-by-step replay (questions) and continuous
    // replay (none), as Enter does in step mode.
    void setQuestions(ReplayQuestions* questions) { options_.questions = questions; }

private:
    ReplayStepResult execute(const ProtocolRecord& record);
    ReplayStepResult applyRecord(const ProtocolRecord& record);
    ReplayStepResult enterRecord(const ProtocolRecord& record);
    ReplayStepResult stop(const ProtocolRecord& record, ReplayFaultKind kind, int error = 0);
    bool ask(std::string_view question);

    ProtocolReader& reader_;
    Engine& engine_;
    ReplayTarget& target_;
    ReplayOptions options_;
    LineIndex lines_;
    std::optional<ReplayFault> fault_;
    bool ended_ = false;
    std::string checkpointLabel_;
    ProtocolRecord last_;
    int records_ = 0;
    int applications_ = 0;
};

// The goal lines still open (the line after each gap), in display order.
std::vector<const DerivationLine*> openGoals(const Derivation& derivation);

}  // namespace vtx
