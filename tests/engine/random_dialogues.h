// What the random walks over derivations share: a person at the screen who
// answers every dialogue of a rule application from one random stream
// (each walk's person says how), the rules the logic has, and a random
// subderivation to step into.
#pragma once

#include <random>
#include <string_view>
#include <vector>

#include "engine/scripted_derivation.h"

namespace vtx::testing {

class RandomDialogues : public RuleDialogue,
                        public SubstitutionEditor,
                        public GlobalSubstitutionDialogue,
                        public OccurrenceDialogue {
public:
    RandomDialogues(FormulaContext& fc, Derivation& d, std::mt19937& random) : fc_(fc), d_(d), random_(random) {}

    void startApplication() { actions_ = 0; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void beginSubstitutions() override { edits_ = 0; }
    FormulaTree askSubstitution(std::string_view initial, std::uint8_t kind, const NameEntry& name) override {
        return askSubstitutionInteractively(fc_, *this, initial, kind, name);
    }
    void report(const Diagnostic&) override {}
    GlobalSubstitutionDialogue* globalSubstitutionDialogue() override { return this; }
    OccurrenceDialogue* occurrenceDialogue() override { return this; }

protected:
    // Every line in display order, and those of them in reach that a rule
    // may take as premises: no gap, and no goal right after one.
    std::vector<DerivationLine*> allLines() {
        std::vector<DerivationLine*> lines;
        for (DerivationLine* l = d_.firstLine(); l; l = d_.nextInDisplay(l)) lines.push_back(l);
        return lines;
    }
    std::vector<DerivationLine*> linesInReach() {
        std::vector<DerivationLine*> lines;
        for (DerivationLine* l = d_.firstLine(); l; l = d_.nextInDisplay(l))
            if (l->reachable() && !l->gap() && !(l->prev && l->prev->gap())) lines.push_back(l);
        return lines;
    }
    // A global substitution's value typed in UTF-8, when it parses.
    FormulaTree term(std::string_view utf8) {
        return parseFormula(fc_, utf8ToInternal(utf8, true), fc_.symbols.names.currentNameCount, true,
                            SyntacticCategory::Term).value;
    }
    // The list of a global substitution: a value typed for each binding
    // (some left as they are, one time in three, when `leaveSome`), taken
    // where the engine admits it; Yes but one time in `noOneIn`.
    template <class TermText>
    bool typeValues(BindingTable& bindings, const std::function<bool(int, const TermNode*)>& admissible,
                    bool leaveSome, int noOneIn, TermText termText) {
        for (int b = 1; b <= bindings.count(); ++b) {
            if (leaveSome && below(3) == 0) continue;
            FormulaTree value = term(termText());
            if (value && admissible(b, value)) bindings[b].value = value;
        }
        return below(noOneIn) != 0;
    }
    // Each occurrence by a coin; Ok but one time in `escOneIn`.
    bool tossOccurrences(OccurrenceFlags& flags, int escOneIn) {
        for (std::size_t k = 0; k < 8; ++k) flags[k] = below(2) == 0;
        return below(escOneIn) != 0;
    }

    FormulaContext& fc_;
    Derivation& d_;
    std::mt19937& random_;
    int actions_ = 0;
    int edits_ = 0;
};

// How a careless person at the screen differs from another: whether the
// premise choice now and then steps back, whether some global values are
// left as they are, and the terms and formulas typed at the prompts.
struct CarelessHabits {
    bool stepsBack;
    bool leavesSomeValues;
    std::vector<const char*> terms, formulas;
};

// Premises mostly from the lines in reach, now and then any line at all;
// values of every kind at the prompts; global values and occurrences at
// random.
class CarelessPerson : public RandomDialogues {
public:
    CarelessPerson(FormulaContext& fc, Derivation& d, std::mt19937& random, const CarelessHabits& habits)
        : RandomDialogues(fc, d, random), habits_(habits) {}

    PremiseAction nextPremiseAction(const PremiseSelection&) override {
        if (++actions_ > 12) return PremiseAction::cancel();
        const int roll = below(32);
        if (roll == 0) return PremiseAction::cancel();
        if (habits_.stepsBack && roll < 3) return PremiseAction::previous();
        if (roll < 8) return PremiseAction::confirm();
        const std::vector<DerivationLine*> lines = allLines(), inReach = linesInReach();
        const std::vector<DerivationLine*>& from = inReach.empty() || below(8) == 0 ? lines : inReach;
        return PremiseAction::choose(from[std::size_t(below(int(from.size())))]);
    }
    std::optional<std::string> edit(std::string_view, std::string_view) override {
        if (++edits_ > 4) return std::nullopt;
        return utf8ToInternal(below(3) ? pick(habits_.terms) : pick(habits_.formulas), true);
    }
    bool chooseGlobalValues(BindingTable& bindings,
                            const std::function<bool(int, const TermNode*)>& admissible) override {
        return typeValues(bindings, admissible, habits_.leavesSomeValues, 5, [&] { return pick(habits_.terms); });
    }
    bool chooseOccurrences(const OccurrenceChoice&, OccurrenceFlags& flags) override { return tossOccurrences(flags, 8); }

private:
    const char* pick(const std::vector<const char*>& from) { return from[std::size_t(below(int(from.size())))]; }

    const CarelessHabits& habits_;
};

// The rule slots the loaded logic fills.
inline std::vector<int> filledRuleSlots(const Engine& engine) {
    std::vector<int> slots;
    for (int s = 1; s <= kRuleSlots; ++s)
        if (engine.rules[s]) slots.push_back(s);
    return slots;
}

// The current line put on one of the owner lines, chosen by `below(n)`
// (0 to n-1); false when the derivation has no subderivation.
template <typename Below>
bool onSomeOwnerLine(Derivation& d, Below&& below) {
    std::vector<DerivationLine*> owners;
    for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l))
        if (l->ownsSubderivation()) owners.push_back(l);
    if (owners.empty()) return false;
    d.setCurrent(owners[std::size_t(below(int(owners.size())))]);
    return true;
}

}  // namespace vtx::testing
