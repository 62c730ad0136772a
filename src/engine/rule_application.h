// Applying an inference rule: premise selection on the derivation, the
// values the premises leave open, the side conditions (strong variables,
// non-free variables), instantiation of the conclusion groups, and their
// placement — forward above the gap, closing the goals they equal; backward
// as one new subderivation per group below the goal they justify.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/protocol.h"
#include "engine/rule_dialogue.h"
#include "formula/diagnostic.h"

namespace vtx {

// The program-wide flags a rule application sets, and the replay's state
// that the shell reads (the engine itself never asks whether a replay runs:
// the dialogue it is given answers for the replay).
struct WorkFlags {
    bool replaying = false;
    bool stepReplay = false;
    bool derivationChanged = false;
    bool derivationComplete = false;

    bool continuousReplay() const { return replaying && !stepReplay; }
};

// What an application came to: applied, or stopped by an error the user is
// to see, or neither (cancelled, or nothing to do).
struct RuleOutcome {
    bool applied = false;
    std::optional<Diagnostic> stopped;

    static RuleOutcome done() { return {true, std::nullopt}; }
    static RuleOutcome cancelled() { return {}; }
    static RuleOutcome failed(Diagnostic d) { return {false, std::move(d)}; }
};

// A local substitution taken out of a conclusion group for the user's
// choice of occurrences: copies of its first and second arguments (with the
// rule's names), and its body, which stands in the group in its place.
struct LocalChoice {
    TermNode* second = nullptr;
    TermNode* body = nullptr;
    TermNode* first = nullptr;
};

struct PremiseEntry {
    TermNode* pattern = nullptr;  // null ends the table
    DerivationLine* line = nullptr;
    int bindMark = 0;  // bindings before this premise was matched, plus one
};

// Premises 1..n of the rule being applied and the state of their choice.
struct PremiseSelection {
    static constexpr int kCapacity = 10;  // nine premises and the end entry
    const InferenceRule* rule = nullptr;
    std::array<PremiseEntry, kCapacity + 2> entries{};  // entries 1..n, n + 1 ends
    int n = 0;        // premises
    int k = 1;        // the premise being chosen
    int matched = 0;  // every premise up to this one has a line
    bool lastChoiceMatched = false;

    bool complete() const { return matched == n; }
};

class RuleEngine {
public:
    RuleEngine(Engine& engine, WorkFlags& flags, Protocol& protocol);

    // The command: apply the rule in this slot (1..48) at the current
    // subderivation, with the choices of this dialogue (the screen, a
    // replay, a script). A successful application is told to the protocol.
    RuleOutcome applyRule(int slot, RuleDialogue& dialogue);

    // Premise selection (and, for a backward rule, the goal test); false
    // when cancelled or stopped by an error.
    bool choosePremises(const InferenceRule& rule, RuleDialogue& dialogue);
    bool selectPremise(RuleDialogue& dialogue);
    // The filter of the rule list: could this rule be applied here?
    bool ruleApplicable(int slot);

    // Steps 1 to 6 of instantiation; the results are the instantiated groups.
    bool instantiateRule(InferenceRule& rule, RuleDialogue& dialogue);

    void closeByIdentity(DerivationLine* gap);

    // Whether a value is admissible for global substitution binding i: no
    // free variable at all under a "G1" hole or for a temporary variable of
    // unknown age, else none that the binding forbids.
    bool checkGlobalValue(int binding, const TermNode* value);
    void propagateCompletion(DerivationLine* line);

    // The protocol told of successful applications (Session keeps it current).
    void recordTo(Protocol& protocol) { protocol_ = &protocol; }

    PremiseSelection selection;
    // Each heads its list in resultHeads_; only the formulas under it go on
    // the heap, where the lines keep them.
    std::array<FormulaList, kMaxConclusionGroups + 1> results{};
    // The flags of the occurrence choices of the last application, in the
    // order they were made.
    std::vector<OccurrenceFlags> occurrenceChoices;

private:
    bool fail(int error);
    // The values the premises left open; `asked` gets the bindings asked for.
    bool askOpenValues(RuleDialogue& dialogue, std::vector<int>& asked);
    bool askValue(RuleDialogue& dialogue, int binding);
    bool strongVariablesHold(const InferenceRule& rule);
    bool nonFreePairsHold(const InferenceRule& rule);
    bool buildResults(InferenceRule& rule, RuleDialogue& dialogue);
    void extractLocalSubstitutions(InferenceRule& rule, FormulaList group, std::vector<LocalChoice>& out);
    bool chooseOccurrences(const LocalChoice& choice, RuleDialogue& dialogue);
    bool fitsReferences(const InferenceRule& rule) const;
    int linesMade(const InferenceRule& rule) const;
    void noteAges(const InferenceRule& rule, std::uint16_t namesBefore);
    void record(int slot, int firstBinding);
    // The global substitution rule in this slot; true when lines changed.
    bool globalSubstitution(int slot, const InferenceRule& rule, RuleDialogue& dialogue);
    bool searchGoals(DerivationLine* gap);
    bool searchCurrentGoal();
    void takeEquations();
    void buildForbiddenLists();
    bool applyGlobalValues();
    void placeBackward(const InferenceRule& rule);
    void placeForward(const InferenceRule& rule);
    void closeGoalsBelow(DerivationLine* below, FormulaList group, const Justification& work);
    bool rulesJustifyAxiom() const;
    bool gapLeft() const { return derivation_.hasGap(); }
    RuleOutcome finish(RuleDialogue& dialogue, bool applied);

    std::array<TermNode, kMaxConclusionGroups + 1> resultHeads_{};
    Engine& engine_;
    FormulaContext& fc_;
    Derivation& derivation_;
    WorkFlags& flags_;
    Protocol* protocol_;
    // The error that stopped the application running.
    std::optional<Diagnostic> stopped_;
    std::vector<DerivationLine*> gaps_;  // kept from one application to the next
};

// "Введите " + the category's word + " для подстановки вместо  " + the name.
std::string substitutionPrompt(std::uint8_t kind, const NameEntry& name);

// The interactive substitution dialog: asks with the prompt "Введите " +
// the category's word + " для подстановки вместо  " + the name until a text
// other than the initial one parses; parse errors go to the editor's
// report. None only when the editor has no more input.
FormulaTree askSubstitutionInteractively(FormulaContext& fc, SubstitutionEditor& editor, std::string_view initialText,
                                         std::uint8_t kind, const NameEntry& name);

}  // namespace vtx
