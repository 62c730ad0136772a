// The protocol's side of the screen: the questions of step-by-step replay
// and the checkpoint as boxes, each premise of a replayed application shown
// chosen on the derivation window, the end of a protocol, the derivation drawn
// again during a replay, a damaged protocol reported. The answers to the
// two questions of opening a derivation file are asked here too.
#pragma once

#include "files/derivation_reader.h"
#include "files/work_protocol.h"

namespace vtx {

class Program;

class ScreenProtocol : public ProtocolScreen {
public:
    explicit ScreenProtocol(Program& p) : p_(p) {}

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
    Program& p_;
};

// "Протокол записан в системе …. Читать?" and "После данных есть
// протокол.Запустить его ?", each with Ask.
class ScreenOpenDecisions : public OpenDecisions {
public:
    // offerLogic: a file of another logic may have that logic loaded for it
    // (File/Open).
    explicit ScreenOpenDecisions(Program& p, bool offerLogic = false) : p_(p), offerLogic_(offerLogic) {}
    bool readOtherLogic(std::string_view saveId) override;
    bool startProtocol() override;

private:
    Program& p_;
    bool offerLogic_;
};

}  // namespace vtx
