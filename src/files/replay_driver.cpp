#include "files/replay_driver.h"

#include "engine/engine.h"
#include "formula/errors.h"
#include "text/cp866.h"

namespace vtx {

namespace {

std::string_view choiceText(ReplayChoiceFault f) {
    switch (f) {
        case ReplayChoiceFault::None: return "the application failed";
        case ReplayChoiceFault::PremiseNotFound: return "no reachable line has the premise's number";
        case ReplayChoiceFault::PremiseDoesNotFit: return "a premise line does not fit the rule";
        case ReplayChoiceFault::TooFewPremises: return "too few premise lines";
        case ReplayChoiceFault::EntryMissing: return "a value is missing";
        case ReplayChoiceFault::EntryDoesNotFit: return "a value is for another name or category";
        case ReplayChoiceFault::Declined: return "declined";
    }
    return "";
}

}  // namespace

std::string describe(const ReplayFault& fault) {
    if (fault.kind == ReplayFaultKind::Record && fault.record) return describe(*fault.record);
    std::string where = "record " + std::to_string(fault.recordNumber) + " (line " + std::to_string(fault.fileLine) + "): ";
    switch (fault.kind) {
        case ReplayFaultKind::Record: return where + "unreadable";
        case ReplayFaultKind::BadRule: return where + "error 29, no such rule";
        case ReplayFaultKind::NoSubderivation: return where + "error 30, no line with that number";
        case ReplayFaultKind::ApplicationFailed:
            return where + std::string(choiceText(fault.choice)) + (fault.error ? " (error " + std::to_string(fault.error) + ")" : "");
    }
    return where;
}

ReplayDriver::ReplayDriver(ProtocolReader& reader, Engine& engine, ReplayTarget& target, ReplayOptions options)
    : reader_(reader), engine_(engine), target_(target), options_(std::move(options)), lines_(engine.derivation) {}

bool ReplayDriver::ask(std::string_view question) {
    return !options_.questions || options_.questions->confirm(question);
}

ReplayStepResult ReplayDriver::stop(const ProtocolRecord& record, ReplayFaultKind kind, int error) {
    fault_ = ReplayFault{kind, record.recordNumber, record.fileLine, error, std::nullopt, ReplayChoiceFault::None};
    return ReplayStepResult::Stopped;
}

ReplayStepResult ReplayDriver::step() {
    if (fault_) return ReplayStepResult::Stopped;
    if (ended_) return ReplayStepResult::Ended;
    ProtocolItem item = reader_.next();
    if (std::holds_alternative<ProtocolEnd>(item)) {
        ended_ = true;
        return ReplayStepResult::Ended;
    }
    if (auto* f = std::get_if<RecordFault>(&item)) {
        fault_ = ReplayFault{ReplayFaultKind::Record, f->recordNumber, f->fileLine, 0, *f, ReplayChoiceFault::None};
        return ReplayStepResult::Stopped;
    }
    last_ = std::move(std::get<ProtocolRecord>(item));
    const ProtocolRecord& record = last_;
    if (options_.stopBefore && options_.stopBefore()) {
        ended_ = true;
        return ReplayStepResult::Ended;
    }
    ReplayStepResult result = execute(record);
    if (result == ReplayStepResult::Continue || result == ReplayStepResult::Checkpoint) ++records_;
    return result;
}

ReplayStepResult ReplayDriver::run() {
    for (;;) {
        ReplayStepResult r = step();
        if (r != ReplayStepResult::Continue && r != ReplayStepResult::Checkpoint) return r;
    }
}

ReplayStepResult ReplayDriver::execute(const ProtocolRecord& record) {
    auto decline = ReplayStepResult::Declined;
    switch (record.letter) {
        case 'N':
            if (!ask("Буду перенумеровывать"_cp866)) return decline;
            target_.renumber();
            break;
        case 'Z':
            if (!ask("Буду минимизиpовать вывод"_cp866)) return decline;
            target_.minimise();
            break;
        case 'G':
            if (!ask("Буду включать генерализацию"_cp866)) return decline;
            target_.setGeneralize(true);
            break;
        case 'O':
            if (!ask("Буду выключать генерализацию"_cp866)) return decline;
            target_.setGeneralize(false);
            break;
        case 'A':
            if (!ask("Буду включать автоматическую минимизацию"_cp866)) return decline;
            target_.setAutoMinimize(true);
            break;
        case 'F':
            if (!ask("Буду выключать автоматическую минимизацию"_cp866)) return decline;
            target_.setAutoMinimize(false);
            break;
        case 'D':
            if (!ask("Буду выходить из подвывода"_cp866)) return decline;
            target_.leave();
            break;
        case 'I': return enterRecord(record);
        case 'M':
            checkpointLabel_ = record.label;
            return ReplayStepResult::Checkpoint;
        case 'R': return applyRecord(record);
        case 'P': target_.beginGroup(); break;
        case 'E': target_.endGroup(); break;
        default: break;
    }
    return ReplayStepResult::Continue;
}

ReplayStepResult ReplayDriver::enterRecord(const ProtocolRecord& record) {
    if (!ask(std::string("Буду входить в подвывод со строки "_cp866) + std::to_string(record.number)))
        return ReplayStepResult::Declined;
    Derivation& d = engine_.derivation;
    DerivationLine* line = lines_.anywhere(record.number);
    if (!line) {
        if (DerivationLine* first = d.currentOwner()->firstChild) d.setCurrent(first);
        return stop(record, ReplayFaultKind::NoSubderivation, err::NoSubderivationEntry);
    }
    d.setCurrent(line);
    target_.enter();  // a line without a subderivation is left as it is
    return ReplayStepResult::Continue;
}

ReplayStepResult ReplayDriver::applyRecord(const ProtocolRecord& record) {
    const int slot = record.rule.slot;
    if (slot < 1 || slot > kRuleSlots || !engine_.rules[slot]) return stop(record, ReplayFaultKind::BadRule, err::BadRuleInProtocol);
    ReplayDialogue dialogue(engine_.fc, lines_, record.rule, options_.screen, options_.questions);
    ++applications_;
    int error = 0;
    if (target_.applyRule(slot, dialogue, error)) return ReplayStepResult::Continue;
    if (!error && dialogue.valueError()) error = dialogue.valueError()->code;
    if (dialogue.fault() == ReplayChoiceFault::Declined) return ReplayStepResult::Declined;
    if (!options_.stopOnFailedApplication) return ReplayStepResult::Continue;
    fault_ = ReplayFault{ReplayFaultKind::ApplicationFailed, record.recordNumber, record.fileLine, error, std::nullopt,
                         dialogue.fault()};
    return ReplayStepResult::Stopped;
}

std::vector<const DerivationLine*> openGoals(const Derivation& derivation) {
    std::vector<const DerivationLine*> goals;
    for (const DerivationLine* gap : derivation.gapsUnder(&derivation.derivationRoot))
        goals.push_back(gap->next ? gap->next : gap);
    return goals;
}

}  // namespace vtx
