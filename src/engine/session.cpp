#include "engine/session.h"

#include "engine/minimisation.h"

namespace vtx {

Session::Session(std::size_t heapCapacity)
    : heap(errors, heapCapacity),
      fc(errors, heap),
      engine(fc),
      derivation(engine.derivation),
      switches(fc.switches),
      rules(engine, flags, *protocol_) {}

void Session::setProtocol(std::unique_ptr<Protocol> protocol) {
    protocol_ = std::move(protocol);
    rules.recordTo(*protocol_);
}

LogicLoadReport Session::loadLogic(FileSystem& files, std::string_view fileName) {
    protocol_->StopRecording();
    protocol_->StopReplay();
    return vtx::loadLogic(engine, files, fileName);
}

RuleOutcome Session::applyRule(int slot, RuleDialogue& dialogue) { return rules.applyRule(slot, dialogue); }

bool Session::enterCommand() {
    if (!derivation.enterSubderivation()) return false;
    protocol_->subderivationEntered(derivation.currentOwner()->number);
    return true;
}

bool Session::leaveCommand() {
    if (!derivation.leaveSubderivation()) return false;
    protocol_->subderivationLeft();
    return true;
}

void Session::renumberCommand() {
    protocol_->renumbered();
    derivation.renumberLines();
}

void Session::minimiseCommand() {
    protocol_->minimised();
    minimiseDerivation(derivation, fc.symbols);
}

void Session::setGeneralization(bool on) {
    switches.generalizeOn = on;
    protocol_->generalizationSwitched(on);
}

void Session::setAutoMinimize(bool on) {
    switches.autoMinimize = on;
    protocol_->autoMinimizeSwitched(on);
}

}  // namespace vtx
