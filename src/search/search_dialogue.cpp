/*
 * Answers the engine's questions while a rule is applied, in two ways. The enumerator walks depth
 * first through the lines for each premise, lets the engine judge each choice, and ends with a
 * cancel, so it collects choices without applying the rule. The step dialogue plays back a
 * prepared step; its premises, answers and occurrence flags each have a counter that only moves
 * forward, so one object serves one application.
 */
#include "search/search_dialogue.h"

#include "formula/parser.h"

namespace vtx {

PremiseAction PremiseEnumerator::nextPremiseAction(const PremiseSelection& s) {
    // A rule without premises has one choice, the empty one, which still has to be listed for the
    // rule to be tried.
    if (s.n == 0) {
        choices.emplace_back();
        return PremiseAction::cancel();
    }
    if (index_.empty()) {
        index_.assign(std::size_t(s.n) + 1, -1);
        level_ = 1;
        return advance(s);
    }
    // The engine may stand more than one premise past level_, so previous is repeated until it is
    // back; then the line already picked is offered.
    if (pendingChoice_) {
        if (s.k > level_) return PremiseAction::previous();
        pendingChoice_ = false;
        chose_ = true;
        return PremiseAction::choose(lines_[std::size_t(index_[std::size_t(level_)])]);
    }
    if (chose_) {
        chose_ = false;
        // A match on the last premise completes a choice and level_ stays, to try the next line
        // there. A match on an earlier one starts the next premise from the first line. After a
        // refusal the same premise gets the next line.
        if (s.lastChoiceMatched) {
            if (level_ == s.n) {
                std::vector<DerivationLine*> choice;
                for (int k = 1; k <= s.n; ++k) choice.push_back(s.entries[std::size_t(k)].line);
                choices.push_back(std::move(choice));
            } else {
                ++level_;
                index_[std::size_t(level_)] = -1;
            }
        }
    }
    return advance(s);
}

// The next line for the premise at level_, going back a premise when its
// lines are used up; the engine's premise is brought to level_ first.
PremiseAction PremiseEnumerator::advance(const PremiseSelection& s) {
    // With two premises and lines a and b, all matching, the choices come as aa, ab, ba, bb. The
    // limit is checked when another line is due.
    for (;;) {
        int& i = index_[std::size_t(level_)];
        ++i;
        if (std::size_t(i) < lines_.size()) {
            if (choices.size() >= limit_) return PremiseAction::cancel();
            if (s.k > level_) {
                pendingChoice_ = true;
                return PremiseAction::previous();
            }
            chose_ = true;
            return PremiseAction::choose(lines_[std::size_t(i)]);
        }
        if (level_ == 1) return PremiseAction::cancel();
        --level_;
    }
}

PremiseAction StepDialogue::nextPremiseAction(const PremiseSelection& s) {
    // Before the first choice there is no match to judge, hence the test of chosen_.
    if (chosen_ > 0 && !s.lastChoiceMatched) return PremiseAction::cancel();
    if (chosen_ < premises_.size()) {
        if (!premises_[chosen_]) return PremiseAction::cancel();
        return PremiseAction::choose(premises_[chosen_++]);
    }
    if (!s.complete()) return PremiseAction::cancel();
    return PremiseAction::confirm();
}

FormulaTree StepDialogue::askSubstitution(std::string_view, std::uint8_t kind, const NameEntry& name) {
    // Running out of answers is noted for the caller; an answer of another kind gives null without
    // a note.
    if (answered_ >= step_.answers.size()) {
        unanswered = OpenQuestion{OpenQuestion::Kind::Value, kind, std::string(name.text.view()), 0};
        return nullptr;
    }
    const StepAnswer& a = step_.answers[answered_++];
    if (a.kind != kind) return nullptr;
    return parseFormula(fc_, a.value, fc_.symbols.names.currentNameCount, true, SyntacticCategory(kind)).value;
}

bool StepDialogue::chooseOccurrences(const OccurrenceChoice& choice, OccurrenceFlags& flags) {
    if (occurrencesChosen_ >= step_.occurrences.size()) {
        unanswered = OpenQuestion{OpenQuestion::Kind::Occurrences, 0, {}, int(choice.columns.size())};
        return false;
    }
    flags = step_.occurrences[occurrencesChosen_++];
    return true;
}

}  // namespace vtx

namespace vtx {

bool StepDialogue::chooseGlobalValues(BindingTable& bindings,
                                      const std::function<bool(int binding, const TermNode* value)>& admissible) {
    if (step_.substitution.empty()) return false;
    // Bindings count from 1. One without a value in the step is left as it stands; the first value
    // that does not parse or is not admissible ends the choice.
    for (int i = 1; i <= bindings.count(); ++i) {
        auto it = step_.substitution.find(std::string(bindings[i].name->text.view()));
        if (it == step_.substitution.end()) continue;
        Result<FormulaTree> parsed =
            parseFormula(fc_, it->second, fc_.symbols.names.currentNameCount, true, SyntacticCategory::Term);
        FormulaTree value = parsed.value;
        if (parsed.error || !value || !admissible(i, value)) return false;
        bindings[i].value = value;
    }
    return true;
}

}  // namespace vtx
