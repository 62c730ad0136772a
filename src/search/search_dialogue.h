// The search's two stand-ins for the person at the screen. One lists the
// premise choices a rule allows at the current goal by making them one
// after another, as a person would with the arrows, and cancels. The other
// applies a rule with chosen premises and prepared answers, and notes the
// first question it has no answer for, so that the search can prepare the
// possible answers to it and try again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/global_substitution_dialogue.h"
#include "engine/occurrence_dialogue.h"
#include "engine/session.h"
#include "search/proof_plan.h"

namespace vtx {

class PremiseEnumerator : public RuleDialogue {
public:
    PremiseEnumerator(std::vector<DerivationLine*> lines, std::size_t limit)
        : lines_(std::move(lines)), limit_(limit) {}

    // Every premise choice the engine accepted, lines in premise order.
    std::vector<std::vector<DerivationLine*>> choices;

    PremiseAction nextPremiseAction(const PremiseSelection& selection) override;
    FormulaTree askSubstitution(std::string_view, std::uint8_t, const NameEntry&) override { return nullptr; }

private:
    PremiseAction advance(const PremiseSelection& selection);

    std::vector<DerivationLine*> lines_;
    std::size_t limit_;
    std::vector<int> index_;  // per premise (from 1), the line tried last
    int level_ = 0;
    bool chose_ = false;
    bool pendingChoice_ = false;
};

// A question the prepared answers did not cover.
struct OpenQuestion {
    enum class Kind { Value, Occurrences };
    Kind kind = Kind::Value;
    std::uint8_t category = 0;  // for a value
    std::string name;           // the schematic name asked for
    int occurrences = 0;        // for an occurrence choice: how many
};

// A global substitution takes the step's values; a step without values lets
// the engine unify, and gives up where unification finds none.
class StepDialogue : public RuleDialogue, public OccurrenceDialogue, public GlobalSubstitutionDialogue {
public:
    StepDialogue(FormulaContext& fc, std::vector<DerivationLine*> premises, const PlanStep& step)
        : fc_(fc), premises_(std::move(premises)), step_(step) {}

    std::optional<OpenQuestion> unanswered;
    std::optional<Diagnostic> stopped;

    PremiseAction nextPremiseAction(const PremiseSelection& selection) override;
    FormulaTree askSubstitution(std::string_view, std::uint8_t kind, const NameEntry& name) override;
    void applicationFinished(const std::optional<Diagnostic>& error) override { stopped = error; }
    OccurrenceDialogue* occurrenceDialogue() override { return this; }
    bool chooseOccurrences(const OccurrenceChoice& choice, OccurrenceFlags& flags) override;
    GlobalSubstitutionDialogue* globalSubstitutionDialogue() override { return this; }
    bool searchFirst() const override { return step_.substitution.empty(); }
    bool chooseGlobalValues(BindingTable& bindings,
                            const std::function<bool(int binding, const TermNode* value)>& admissible) override;

private:
    FormulaContext& fc_;
    std::vector<DerivationLine*> premises_;
    const PlanStep& step_;
    std::size_t chosen_ = 0;
    std::size_t answered_ = 0;
    std::size_t occurrencesChosen_ = 0;
};

}  // namespace vtx
