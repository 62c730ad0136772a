// The protocol's side of the screen: the questions of step-by-step replay
// and the checkpoint as boxes, each premise of a replayed application shown
// chosen on the derivation window, the end of a protocol, the derivation drawn
// again during a replay, a damaged protocol reported. The answers to the
// two questions of opening a derivation file are asked here too.
#pragma once

#include "files/derivation_reader.h"
#include "files/work_protocol.h"

namespace vtx {

class CommandContext;
class ScreenRuleDialogue;

class ScreenProtocol : public ProtocolScreen {
public:
    // A replayed application's premises are shown as the rule dialogue shows them.
    ScreenProtocol(CommandContext& context, ScreenRuleDialogue& dialogue) : c_(context), dialogue_(dialogue) {}

    bool confirm(std::string_view question) override;
    bool ask(std::string_view question) override;
    void showPremises(const PremiseSelection& selection) override;
    void applicationEnded() override;
    bool proceed() override;
    bool checkpoint(std::string_view label) override;
    void protocolEnded() override;
    void redraw(bool always) override;
    void report(const Diagnostic& error) override;
    void replayFault(int record, int fileLine) override;
    void recordingStopped(int hostError) override;

private:
    CommandContext& c_;
    ScreenRuleDialogue& dialogue_;
};

// "Протокол записан в системе …. Читать?" and "После данных есть
// протокол.Запустить его ?", each with Ask.
class ScreenOpenDecisions : public OpenDecisions {
public:
    // offerLogic: a file of another logic may have that logic loaded for it
    // (File/Open).
    explicit ScreenOpenDecisions(CommandContext& context, bool offerLogic = false)
        : c_(context), offerLogic_(offerLogic) {}
    bool readOtherLogic(std::string_view saveId) override;
    bool startProtocol() override;

private:
    CommandContext& c_;
    bool offerLogic_;
};

}  // namespace vtx
