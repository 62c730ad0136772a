// Where the protocol meets the engine: the recorder as the session's
// Protocol (every recorded command reports to it), and the session as the
// target a replay drives.
#pragma once

#include "engine/session.h"
#include "files/protocol_recorder.h"
#include "files/replay_driver.h"

namespace vtx {

// The "R" record of an application: the slot, the premise lines, the
// bindings it made (every one of them, a name that needed no value with its
// kind and an empty text), and for the marked kinds the occurrence flags.
RuleRecord ruleRecordOf(FormulaContext& fc, const AppliedRule& applied);

// The recorder told of the session's commands.
class RecorderProtocol : public Protocol {
public:
    RecorderProtocol(ProtocolRecorder& recorder, FormulaContext& fc) : recorder_(recorder), fc_(fc) {}

    bool recording() const override { return recorder_.recording(); }
    void StopRecording() override { recorder_.stop(); }

    void ruleApplied(const AppliedRule& applied) override;
    void subderivationEntered(int ownerNumber) override { recorder_.entered(ownerNumber); }
    void subderivationLeft() override { recorder_.left(); }
    void renumbered() override { recorder_.renumbered(); }
    void minimised() override { recorder_.minimised(); }
    void generalizationSwitched(bool on) override { recorder_.generalization(on); }
    void autoMinimizeSwitched(bool on) override { recorder_.autoMinimize(on); }
    void checkpoint(std::string_view label) override { recorder_.checkpoint(label); }
    void groupBegan() override { recorder_.groupBegan(); }
    void groupEnded() override { recorder_.groupEnded(); }

private:
    ProtocolRecorder& recorder_;
    FormulaContext& fc_;
};

// The session driven by a protocol: each record runs the session's own
// command, so it is recorded again when the session's protocol records.
class EngineReplayTarget : public ReplayTarget {
public:
    explicit EngineReplayTarget(Session& session) : session_(session) {}

    bool applyRule(int slot, RuleDialogue& dialogue, int& error) override;
    void renumber() override;
    void minimise() override;
    void setGeneralize(bool on) override;
    void setAutoMinimize(bool on) override;
    bool enter() override;
    bool leave() override;
    void beginGroup() override { session_.protocol().groupBegan(); }
    void endGroup() override { session_.protocol().groupEnded(); }

private:
    Session& session_;
};

}  // namespace vtx
