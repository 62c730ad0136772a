// Premise selection: which lines of the derivation serve as the premises of
// the rule about to be applied, and for a backward rule whether its goal
// pattern fits the goal of the current subderivation.
#include "engine/rule_application.h"

#include "formula/matching.h"

namespace vtx {

namespace {

// Individual variables of a rule are schematic: ∀x A matches ∀y P(y).
constexpr bool kRuleMode = true;

bool isBackward(const InferenceRule& rule) { return behaviour(rule.kind) == RuleKind::Backward; }

// A subderivation takes rules while its goal still has the gap above it.
bool takesRules(const DerivationLine* owner) {
    const DerivationLine* last = owner->lastChild;
    return last && (last->gap() || (last->prev && last->prev->gap()));
}

}  // namespace

// Enters the premise side into the table; false when it has more elements
// than the table holds.
// The table is emptied in place, not replaced by a new one.
static bool enterPremiseSide(PremiseSelection& s, const InferenceRule& rule) {
    s.rule = &rule;
    s.n = 0;
    s.k = 1;
    s.matched = 0;
    s.lastChoiceMatched = false;
    s.entries.fill(PremiseEntry{});
    int count = 0;
    for (TermNode* e = rule.premiseSide->child; e; e = e->next) {
        if (count == PremiseSelection::kCapacity + 1) return false;
        s.entries[std::size_t(++count)].pattern = e;
    }
    s.n = count;
    return true;
}

bool RuleEngine::choosePremises(const InferenceRule& rule, RuleDialogue& dialogue) {
    DerivationLine* last = derivation_.currentOwner()->lastChild;
    // No goal is open here: nothing for the rule to work on.
    if (!takesRules(derivation_.currentOwner())) return fail(err::RuleNotApplicable);
    fc_.bindings.clear();
    if (!enterPremiseSide(selection, rule)) return fail(err::RuleTooComplex);
    PremiseSelection& s = selection;
    if (isBackward(rule)) {
        s.n -= 2;
        fc_.equations.equationCount = 0;
        if (!matchTrees(fc_, s.entries[std::size_t(s.n + 2)].pattern, last->formula, kRuleMode))
            return fail(err::RuleNotApplicable);
    }
    if (s.n > PremiseSelection::kCapacity - 1) return fail(err::RuleTooComplex);
    s.entries[std::size_t(s.n + 1)] = PremiseEntry{};
    if (s.n > 0) s.entries[1].bindMark = fc_.bindings.count() + 1;
    if (!dialogue.beginPremiseSelection(rule)) return false;
    dialogue.showPremises(s);

    for (;;) {
        PremiseAction action = dialogue.nextPremiseAction(s);
        switch (action.kind) {
            case PremiseAction::Kind::Cancel:
                return false;
            case PremiseAction::Kind::Confirm:
                if (s.complete()) return true;
                break;
            case PremiseAction::Kind::Previous:
                if (s.k > 1) --s.k;
                dialogue.showPremises(s);
                break;
            case PremiseAction::Kind::Next:
                if (s.k <= s.matched && s.k < s.n) ++s.k;
                dialogue.showPremises(s);
                break;
            case PremiseAction::Kind::Choose:
                if (action.line && action.line->reachable() && s.n > 0) {
                    derivation_.setCurrent(action.line);
                    if (!selectPremise(dialogue)) dialogue.premiseRefused(Diagnostic{err::RuleNotApplicable});
                }
                break;
        }
    }
}

bool RuleEngine::selectPremise(RuleDialogue& dialogue) {
    PremiseSelection& s = selection;
    PremiseEntry& entry = s.entries[std::size_t(s.k)];
    fc_.bindings.cutBack(entry.bindMark - 1);
    fc_.equations.equationCount = 0;
    DerivationLine* line = derivation_.currentLine();
    bool isGoal = line->prev && line->prev->gap();
    bool ok = !line->gap() && !isGoal && matchTrees(fc_, entry.pattern, line->formula, kRuleMode);
    if (ok) {
        entry.line = line;
        s.matched = s.k;
        if (s.k < s.n) {
            ++s.k;
            s.entries[std::size_t(s.k)].bindMark = fc_.bindings.count() + 1;
        }
    } else if (s.k <= s.matched) {
        s.matched = s.k - 1;
    }
    s.lastChoiceMatched = ok;
    dialogue.showPremises(s);
    return ok;
}

bool RuleEngine::ruleApplicable(int slot) {
    const InferenceRule* rule = engine_.rules[slot];
    if (!rule || slot < 1 || !derivation_.currentLine()->reachable()) return false;
    if (!takesRules(derivation_.currentOwner())) return false;
    fc_.bindings.clear();
    if (!enterPremiseSide(selection, *rule)) return false;
    if (isBackward(*rule)) {
        selection.n -= 2;
        fc_.equations.equationCount = 0;
        const TermNode* goal = derivation_.currentOwner()->lastChild->formula;
        if (!matchTrees(fc_, selection.entries[std::size_t(selection.n + 2)].pattern, const_cast<TermNode*>(goal),
                        kRuleMode))
            return false;
    }
    if (rule->kind == RuleKind::GlobalSubstitutionRule) {
        const NameTable& t = fc_.symbols.names;
        return fc_.symbols.nextNameOfKind(NameKind::TempVar, t.ruleNameCount, t.currentNameCount) != t.ruleNameCount;
    }
    if (behaviour(rule->kind) == RuleKind::Forward) {
        const DerivationLine* before = derivation_.currentLine()->prev;
        if (before && before->gap()) return false;
    }
    if (selection.n > 0) {
        fc_.equations.equationCount = 0;
        return matchTrees(fc_, selection.entries[1].pattern, derivation_.currentLine()->formula, kRuleMode);
    }
    return true;
}

}  // namespace vtx
