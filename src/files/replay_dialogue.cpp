#include "files/replay_dialogue.h"

#include <optional>
#include <string>

#include "engine/rule_application.h"
#include "formula/bindings.h"
#include "text/cp866.h"

namespace vtx {

namespace {

// The substitution dialog's editor, typing the recorded text once; a text
// that does not parse is kept as the error of the application.
class RecordedText : public SubstitutionEditor {
public:
    RecordedText(std::string_view text, std::optional<Diagnostic>& error) : text_(text), error_(error) {}
    std::optional<std::string> edit(std::string_view, std::string_view) override {
        if (used_) return std::nullopt;
        used_ = true;
        return std::string(text_);
    }
    void report(const Diagnostic& error) override { error_ = error; }

private:
    std::string_view text_;
    std::optional<Diagnostic>& error_;
    bool used_ = false;
};

}  // namespace

bool ReplayDialogue::beginPremiseSelection(const InferenceRule& rule) {
    if (!questions_) return true;
    std::string question = std::string("Буду использовать правило "_cp866) + std::string(rule.name.view());
    if (questions_->ask(question)) return true;
    fault_ = ReplayChoiceFault::Declined;
    return false;
}

PremiseAction ReplayDialogue::give(ReplayChoiceFault fault) {
    fault_ = fault;
    return PremiseAction::cancel();
}

PremiseAction ReplayDialogue::nextPremiseAction(const PremiseSelection& selection) {
    if (chose_) {
        chose_ = false;
        if (!selection.lastChoiceMatched) return give(ReplayChoiceFault::PremiseDoesNotFit);
        if (questions_ && !questions_->proceed()) return give(ReplayChoiceFault::Declined);
    }
    if (confirmed_) return give(ReplayChoiceFault::TooFewPremises);
    if (nextPremise_ < record_.premises.size() && selection.n > 0) {
        DerivationLine* line = lines_.reachable(record_.premises[nextPremise_++]);
        if (!line) return give(ReplayChoiceFault::PremiseNotFound);
        chose_ = true;
        return PremiseAction::choose(line);
    }
    confirmed_ = true;
    return PremiseAction::confirm();
}

void ReplayDialogue::showPremises(const PremiseSelection& selection) {
    if (questions_) questions_->showPremises(selection);
    else if (screen_) screen_->showPremises(selection);
}

FormulaTree ReplayDialogue::askSubstitution(std::string_view initialText, std::uint8_t kind, const NameEntry& name) {
    // Names that needed no value were recorded all the same; the engine
    // does not ask for them.
    while (nextEntry_ < record_.entries.size() && record_.entries[nextEntry_].category == bindingKind::NoValue)
        ++nextEntry_;
    if (nextEntry_ == record_.entries.size()) {
        fault_ = ReplayChoiceFault::EntryMissing;
        return nullptr;
    }
    const SubstitutionEntry& entry = record_.entries[nextEntry_++];
    if (entry.name != name.text.view() || entry.category != kind) {
        fault_ = ReplayChoiceFault::EntryDoesNotFit;
        return nullptr;
    }
    RecordedText typed(entry.expression, valueError_);
    return askSubstitutionInteractively(fc_, typed, initialText, kind, name);
}

bool ReplayDialogue::RecordedGlobalValues::beginGlobalSubstitution() {
    if (!replay_.questions_ || replay_.questions_->ask("Буду производить Глобальную подстановку"_cp866)) return true;
    replay_.fault_ = ReplayChoiceFault::Declined;
    return false;
}

// Entries are read while they are terms; a name that is no temporary
// variable of the derivation, a text that does not parse or a value the
// engine would not take from the keyboard stops the replay.
bool ReplayDialogue::RecordedGlobalValues::chooseGlobalValues(
    BindingTable& bindings, const std::function<bool(int, const TermNode*)>& admissible) {
    for (const SubstitutionEntry& entry : replay_.record_.entries) {
        if (entry.category != bindingKind::Term) break;
        int b = 0;
        for (int i = 1; i <= bindings.count() && !b; ++i)
            if (bindings[i].name->text.view() == entry.name) b = i;
        if (!b) {
            replay_.fault_ = ReplayChoiceFault::EntryDoesNotFit;
            return false;
        }
        RecordedText typed(entry.expression, replay_.valueError_);
        FormulaTree value =
            askSubstitutionInteractively(replay_.fc_, typed, "", bindingKind::Term, *bindings[b].name);
        if (!value || !admissible(b, value)) {
            replay_.fault_ = ReplayChoiceFault::EntryDoesNotFit;
            return false;
        }
        bindings[b].value = value;
    }
    return true;
}

// Flags beyond the occurrences there are do not count.
bool ReplayDialogue::RecordedOccurrences::chooseOccurrences(const OccurrenceChoice& choice, OccurrenceFlags& flags) {
    if (next_ == replay_.record_.occurrences.size()) {
        replay_.fault_ = ReplayChoiceFault::EntryMissing;
        return false;
    }
    const OccurrenceFlags& recorded = replay_.record_.occurrences[next_++];
    for (std::size_t k = 0; k < choice.columns.size(); ++k) flags[k] = recorded[k];
    return true;
}

void ReplayDialogue::inform(std::string_view text) {
    if (screen_) screen_->inform(text);
}

void ReplayDialogue::applicationFinished(const std::optional<Diagnostic>& stopped) {
    if (questions_) questions_->applicationEnded();
    if (screen_) screen_->applicationFinished(stopped ? stopped : valueError_);
}

}  // namespace vtx
