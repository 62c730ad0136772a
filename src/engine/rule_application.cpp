#include "engine/rule_application.h"

#include <cassert>

#include "engine/minimisation.h"
#include "formula/local_subst.h"
#include "formula/matching.h"
#include "formula/parser.h"
#include "formula/tree.h"
#include "text/cp866.h"

namespace vtx {

namespace {

constexpr bool kRuleMode = true;

bool isCategoryKind(std::uint8_t kind) { return kind >= 2 && kind <= 5; }

// The element after the first turnstile of a group, and the turnstile.
TermNode* turnstileOf(FormulaList group, const SymbolTable& st) {
    for (TermNode* e = group->child; e; e = e->next)
        if (e->name == &st.turnstileName) return e;
    return nullptr;
}

}  // namespace

RuleEngine::RuleEngine(Engine& engine, WorkFlags& flags, Protocol& protocol)
    : engine_(engine), fc_(engine.fc), derivation_(engine.derivation), flags_(flags), protocol_(&protocol) {}

// The error is the application's outcome; the dialogue is given it when
// the application ends.
bool RuleEngine::fail(int error) {
    stopped_ = Diagnostic{error};
    return false;
}

RuleOutcome RuleEngine::applyRule(int slot, RuleDialogue& dialogue) {
    stopped_.reset();
    occurrenceChoices.clear();
    fc_.bindings.clear();
    fc_.symbols.tempNameCache.clear();
    InferenceRule* rule = engine_.rules[slot];
    // A slot the logic leaves empty (a hot key, a protocol's record).
    if (!rule || slot < 1) {
        fail(err::BadRuleInProtocol);
        return finish(dialogue, false);
    }

    if (rule->kind == RuleKind::GlobalSubstitutionRule) return finish(dialogue, globalSubstitution(slot, *rule, dialogue));
    if (!choosePremises(*rule, dialogue)) return finish(dialogue, false);
    const int bindingsBefore = fc_.bindings.count();
    const std::uint16_t names = fc_.symbols.names.currentNameCount;
    if (!fitsReferences(*rule)) {
        fail(err::RuleTooComplex);
        return finish(dialogue, false);
    }
    // Refused before anything is asked or changed when the new lines could
    // not all be numbered.
    if (linesMade(*rule) > derivation_.numbersLeft()) {
        fail(err::TooManyLines);
        return finish(dialogue, false);
    }
    if (!instantiateRule(*rule, dialogue)) {
        fc_.symbols.names.currentNameCount = names;
        return finish(dialogue, false);
    }
    noteAges(*rule, names);
    record(slot, bindingsBefore + 1);
    if (behaviour(rule->kind) == RuleKind::Backward) placeBackward(*rule);
    else placeForward(*rule);
    return finish(dialogue, true);
}

// The eigenvariables of this application, and the temporary variables it
// made, which stood in the derivation before those eigenvariables did.
void RuleEngine::noteAges(const InferenceRule& rule, std::uint16_t namesBefore) {
    std::vector<const NameEntry*> eigenvariables;
    for (const NameEntry* s : rule.strongVars)
        if (const TermNode* v = s ? fc_.bindings.boundValue(s) : nullptr; v && !v->child) eigenvariables.push_back(v->name);
    std::vector<const NameEntry*> temporaries;
    NameTable& names = fc_.symbols.names;
    for (int i = namesBefore + 1; i <= names.currentNameCount; ++i)
        if (names[i].kind == NameKind::TempVar) temporaries.push_back(&names[i]);
    derivation_.temporaries.applied(eigenvariables, temporaries);
}

void RuleEngine::record(int slot, int firstBinding) {
    AppliedRule r;
    r.slot = slot;
    for (int p = 1; p <= selection.n; ++p) r.premiseLines.push_back(selection.entries[std::size_t(p)].line->number);
    const int count = fc_.bindings.count();
    if (firstBinding <= count) r.entries = {&fc_.bindings[firstBinding], std::size_t(count - firstBinding + 1)};
    const RuleKind kind = selection.rule ? selection.rule->kind : RuleKind::Forward;
    if (kind == RuleKind::ForwardMarked || kind == RuleKind::BackwardMarked) r.occurrences = occurrenceChoices;
    protocol_->ruleApplied(r);
}

RuleOutcome RuleEngine::finish(RuleDialogue& dialogue, bool applied) {
    // Only an application minimises: one that failed or was cancelled
    // leaves the derivation as it was (and records nothing).
    if (applied && fc_.switches.autoMinimize) minimiseCurrentSubderivation(derivation_, fc_.symbols);
    dialogue.applicationFinished(stopped_);
    if (applied) return RuleOutcome::done();
    if (stopped_) return RuleOutcome::failed(*stopped_);
    return RuleOutcome::cancelled();
}

// A line holds nine references: the premises, and for a backward rule one
// owner line per conclusion group besides.
bool RuleEngine::fitsReferences(const InferenceRule& rule) const {
    int refs = selection.n + (behaviour(rule.kind) == RuleKind::Backward ? rule.groupCount() : 0);
    return refs <= kMaxReferences;
}

// ---- instantiation ----

// The lines an application of the rule makes at most: forward, one for each
// formula of its conclusion groups (one equal to the goal is left out);
// backward, in each group a gap, the subgoal and one line for each
// assumption, and an owner line for every group but the last, which takes
// the place of the gap.
int RuleEngine::linesMade(const InferenceRule& rule) const {
    const bool backward = behaviour(rule.kind) == RuleKind::Backward;
    const int groups = rule.groupCount();
    int lines = backward && groups > 0 ? groups - 1 : 0;
    for (int g = 0; g < groups; ++g) {
        FormulaList group = rule.conclusionGroups[std::size_t(g)];
        const TermNode* end = backward ? turnstileOf(group, fc_.symbols) : nullptr;
        for (const TermNode* e = group->child; e != end; e = e->next) ++lines;
        if (backward) lines += 2;
    }
    return lines;
}

bool RuleEngine::instantiateRule(InferenceRule& rule, RuleDialogue& dialogue) {
    // 1. Every schematic name of the conclusions that no premise bound.
    for (int g = 0; g < rule.groupCount(); ++g) {
        fc_.equations.equationCount = 0;
        for (TermNode* e = rule.conclusionGroups[std::size_t(g)]->child; e; e = e->next)
            if (!matchTrees(fc_, e, nullptr, kRuleMode)) return fail(err::RuleTooComplex);
    }
    const std::uint16_t names = fc_.symbols.names.currentNameCount;
    std::vector<int> asked;
    if (!askOpenValues(dialogue, asked)) return false;
    for (;;) {
        if (!strongVariablesHold(rule) || !nonFreePairsHold(rule)) return false;
        if (buildResults(rule, dialogue)) return true;
        // A value refused only once the conclusions were built is asked
        // again, where it was asked at all and the dialogue can ask.
        if (asked.empty() || !stopped_ || stopped_->code != err::BadSubstitution || !dialogue.askAgainAfter(*stopped_))
            return false;
        stopped_.reset();
        occurrenceChoices.clear();
        fc_.symbols.resetCurrentNames(names);
        for (int i : asked) fc_.bindings[i].value = nullptr;
        for (int i : asked)
            if (!askValue(dialogue, i)) return false;
    }
}

bool RuleEngine::askOpenValues(RuleDialogue& dialogue, std::vector<int>& asked) {
    dialogue.beginSubstitutions();
    for (int i = 1; i <= fc_.bindings.count(); ++i) {
        Binding& b = fc_.bindings[i];
        if (b.value) continue;
        if (b.bindingKind == bindingKind::NoValue) {
            dialogue.noValueNeeded(*b.name);
            continue;
        }
        if (!isCategoryKind(b.bindingKind)) return fail(err::RuleNotApplicable);
        asked.push_back(i);
        if (!askValue(dialogue, i)) return false;
    }
    return true;
}

bool RuleEngine::askValue(RuleDialogue& dialogue, int i) {
    Binding& b = fc_.bindings[i];
    FormulaTree value = dialogue.askSubstitution("", b.bindingKind, *b.name);
    if (!value) return false;
    // The dialog's parse may have added names, never bindings.
    fc_.bindings[i].value = value;
    return true;
}

// A strong variable stands for an individual variable that is free in no
// hypothesis the new lines rest on: those of the current subderivation and
// of every subderivation around it, up to the premises. A line that
// Generalization places in an outer list lands in one of these lists, so it
// is checked for that list as well. A temporary variable is refused: it
// stands for a term not known yet, which a global substitution may still
// make any variable. A strong name of another kind (a metaterm written as
// the rule's eigenterm) is held to the same.
bool RuleEngine::strongVariablesHold(const InferenceRule& rule) {
    for (int i = 1; i <= fc_.bindings.count(); ++i) {
        const Binding& b = fc_.bindings[i];
        if (!b.value) continue;
        bool strong = false;
        for (const NameEntry* s : rule.strongVars) strong = strong || s == b.name;
        if (!strong) continue;
        if (b.value->child || b.value->name->kind != NameKind::IndivVar) return fail(err::FreeVariableVaried);
        for (const DerivationLine* owner = derivation_.currentOwner(); owner; owner = owner->owner) {
            const TermNode* hypotheses = owner->hypothesisVars();
            for (const TermNode* v = hypotheses ? hypotheses->next : nullptr; v; v = v->next)
                if (v->name == b.value->name) return fail(err::FreeVariableVaried);
        }
    }
    return true;
}

namespace {

bool hasFreeLeafNamed(const TermNode* n, const NameEntry* name) {
    if (!n->child) return n->free && n->name == name;
    for (const TermNode* c = n->child; c; c = c->next)
        if (hasFreeLeafNamed(c, name)) return true;
    return false;
}

// Whether the variable occurs free in the formula taken as a formula of its
// own: the bound value is a subtree of some line, and its marks say what is
// free in that line, where a quantifier around it may bind the variable.
bool occursFreeAlone(Heap& heap, const TermNode* formula, const NameEntry* variable) {
    Heap::Mark mark = heap.mark();
    TermNode* alone = copyTree(heap, formula);
    markFreeOccurrences(alone);
    bool found = hasFreeLeafNamed(alone, variable);
    heap.release(mark);
    return found;
}

}  // namespace

// Every pair (formula, variable) of the rule holds: the variable the rule
// names there (schematic, so the one it stands for in this application) has
// no free occurrence in the formula bound to the pair's metaformula. A
// temporary variable counts as a variable.
bool RuleEngine::nonFreePairsHold(const InferenceRule& rule) {
    for (int j = 0; j < kMaxNonFreePairs; ++j) {
        const NameEntry* formulaName = rule.nonFreeFormulas[std::size_t(j)];
        const NameEntry* variable = rule.nonFreeVars[std::size_t(j)];
        if (!formulaName || !variable) continue;
        const TermNode* formula = fc_.bindings.boundValue(formulaName);
        if (!formula) continue;
        const TermNode* bound = fc_.bindings.boundValue(variable);
        if (bound && !bound->child) variable = bound->name;
        if (occursFreeAlone(fc_.heap, formula, variable)) return fail(err::IllegalFreeVariable);
    }
    return true;
}

bool RuleEngine::buildResults(InferenceRule& rule, RuleDialogue& dialogue) {
    results.fill(nullptr);
    const int groups = rule.groupCount();
    for (int g = 0; g < groups; ++g) {
        const TermNode* schema = rule.conclusionGroups[std::size_t(g)];
        FormulaList result = &resultHeads_[std::size_t(g)];
        *result = TermNode{nullptr, nullptr, schema->name, schema->free, schema->bracketed};
        TermNode** link = &result->child;
        for (const TermNode* e = schema->child; e; e = e->next) {
            *link = copyTree(fc_.heap, e);
            link = &(*link)->next;
        }
        std::vector<LocalChoice> choices;
        extractLocalSubstitutions(rule, result, choices);
        for (TermNode* e = result->child; e; e = e->next) {
            if (std::optional<Diagnostic> error = renameTemporaries(fc_.symbols, e)) return fail(error->code);
            instantiate(fc_.heap, fc_.bindings, e, InstantiateScope::AllLeaves);
            markFreeOccurrences(e);
        }
        for (const LocalChoice& c : choices)
            if (!chooseOccurrences(c, dialogue)) return false;
        results[std::size_t(g)] = result;
    }
    fc_.symbols.tempNameCache.clear();
    // The rule's eigenvariables: putting one of them for a variable renames it.
    fc_.renamingValues.clear();
    for (const NameEntry* s : rule.strongVars)
        if (const TermNode* v = s ? fc_.bindings.boundValue(s) : nullptr; v && !v->child)
            fc_.renamingValues.push_back(v->name);
    fc_.renameCapturing = [&dialogue](const NameEntry& bound) { return dialogue.renameCapturedVariable(bound); };
    int error = 0;
    for (int g = 0; !error && g < groups; ++g) {
        for (TermNode* e = results[std::size_t(g)]->child; !error && e; e = e->next) {
            if (std::optional<Diagnostic> failure = evaluateLocalSubstitutions(fc_, e)) error = failure->code;
            markFreeOccurrences(e);
        }
    }
    fc_.renameCapturing = nullptr;
    fc_.renamingValues.clear();
    if (error) return fail(error);
    return true;
}

// ---- placement ----

void RuleEngine::placeBackward(const InferenceRule& rule) {
    DerivationLine* goal = derivation_.currentOwner()->lastChild;
    DerivationLine* gap = goal->prev;
    Justification j;
    j.text = rule.anal.view();
    int i = 0;
    for (int p = 1; p <= selection.n; ++p) j.refs[std::size_t(i++)] = selection.entries[std::size_t(p)].line;
    j.premiseRefs = std::uint8_t(selection.n);
    derivation_.justify(goal, j);

    const int groups = rule.groupCount();
    if (groups == 0) derivation_.unlink(gap);
    TermNode* marker = rule.alternatives ? &fc_.symbols.bangMarkerNode : &fc_.symbols.queryMarkerNode;
    for (int g = 0; g < groups; ++g) {
        DerivationLine* owner;
        if (g + 1 < groups) {
            owner = derivation_.insertBefore(gap, marker, Justification{});
        } else {
            owner = gap;
            derivation_.justify(owner, Justification{});
        }
        owner->formula = marker;
        derivation_.rejustify(goal, [&](Justification& kept) { kept.refs[std::size_t(i++)] = owner; });

        DerivationLine* innerGap = derivation_.openSubderivation(owner, &fc_.symbols.turnstileNode);
        derivation_.setCurrent(owner);
        derivation_.enterSubderivation();
        FormulaList group = results[std::size_t(g)];
        TermNode* turnstile = turnstileOf(group, fc_.symbols);
        FormulaTree subgoal = turnstile->next;  // the compiler ends every backward group with "⊢ goal"
        DerivationLine* subgoalLine = derivation_.insertAfter(innerGap, subgoal, Justification{});
        Justification assumption;
        assumption.text = justification::assumption();
        bool closedByAssumption = false;
        for (TermNode* e = group->child; e != turnstile; e = e->next) {
            derivation_.insertBefore(innerGap, e, assumption);
            if (treesEqual(e, subgoal)) {
                closeByIdentity(innerGap);
                derivation_.unlink(subgoalLine);
                derivation_.setCurrent(owner->firstChild);
                closedByAssumption = true;
                break;
            }
        }
        if (!closedByAssumption) closeByIdentity(innerGap);
        derivation_.leaveSubderivation();
        derivation_.collectHypothesisVars(owner);
    }
    if (groups == 0) derivation_.setCurrent(goal);
    // The goal is closed outright, or its subgoals were reached at once.
    propagateCompletion(goal);
    if (!gapLeft()) flags_.derivationComplete = true;
}

void RuleEngine::placeForward(const InferenceRule& rule) {
    Justification work;
    work.text = rule.anal.view();
    std::array<DerivationLine*, kMaxReferences> premises{};
    for (int p = 1; p <= selection.n; ++p) premises[std::size_t(p - 1)] = selection.entries[std::size_t(p)].line;
    for (int p = 0; p < selection.n; ++p) work.refs[std::size_t(p)] = premises[std::size_t(p)];
    work.premiseRefs = std::uint8_t(selection.n);

    for (int g = 0; g < rule.groupCount(); ++g) {
        DerivationLine* last = derivation_.currentOwner()->lastChild;
        DerivationLine* point = last->prev && last->prev->gap() ? last->prev : last;
        bool found = false;
        if (fc_.switches.generalizeOn) {
            if (selection.n > 0) {
                // The lowest premise (or an axiom line above it), then the
                // end of the plain lines that follow it.
                DerivationLine* lowest = derivation_.lineOrAxiomBefore(
                    point, std::span(premises.data(), std::size_t(selection.n)), !rulesJustifyAxiom());
                if (lowest) {
                    point = lowest;
                    found = true;
                }
            } else {
                // A result without premises heads the top level: after the
                // plain lines there, or before its first gap or owner, never
                // below a subderivation, which may be the one worked in.
                point = derivation_.firstLine();
                found = !point->gap() && !point->ownsSubderivation();
            }
            if (found) point = derivation_.endOfPlainRun(point);
        }
        FormulaList group = results[std::size_t(g)];
        derivation_.setCurrent(point);
        const bool after = fc_.switches.generalizeOn && found;
        // The first line of the list that will come after the new ones.
        DerivationLine* below = after ? point->next : point;
        for (TermNode* e = group->child; e; e = e->next) {
            const DerivationLine* goal = derivation_.currentOwner()->lastChild;
            if (point->owner == derivation_.currentOwner() && treesEqual(e, goal->formula)) continue;
            if (after) derivation_.insertAfter(point, e, work);
            else derivation_.insertBefore(point, e, work);
        }
        if (below) closeGoalsBelow(below, group, work);
    }
    if (!gapLeft()) flags_.derivationComplete = true;
}

// Lines are justified "axiom" by the logic's axioms, and by a rule whose
// analysis text is that word.
bool RuleEngine::rulesJustifyAxiom() const {
    const std::string_view axiom = justification::axiom();
    for (const InferenceRule* r : engine_.rules.slots)
        if (r && r->anal == axiom) return true;
    return false;
}

namespace {

// Whether the line lies in the list of `first` at or after it, or in a
// subderivation owned by such a line: the lines that have `first`, and
// what was put in just above it, in reach.
bool atOrAfter(const DerivationLine* first, const DerivationLine* line) {
    while (line && line->owner != first->owner) line = line->owner;
    for (const DerivationLine* l = first; l && line; l = l->next)
        if (l == line) return true;
    return false;
}

}  // namespace

// Every goal from the line `below` on in its list, or in a subderivation
// owned by one of those lines, that one of the group's formulas equals is
// closed by this application, in display order. A goal above the new lines
// never is, not even in a subderivation of the same list: it cannot see
// them, and they may rest on it (the conclusion of its owner).
void RuleEngine::closeGoalsBelow(DerivationLine* below, FormulaList group, const Justification& work) {
    const auto closes = [group, below](const DerivationLine* gap) {
        bool equal = false;
        for (TermNode* e = group->child; gap->next && e && !equal; e = e->next) equal = treesEqual(e, gap->next->formula);
        return equal && atOrAfter(below, gap);
    };
    // From the top level every gap is under the list: those that one of the
    // formulas closes are found without a walk through the nesting, which
    // is only needed to put several in display order.
    DerivationLine* list = below->owner;
    gaps_.clear();
    if (list == &derivation_.derivationRoot) {
        derivation_.forEachGap([&](DerivationLine* gap) {
            if (closes(gap)) gaps_.push_back(gap);
        });
    }
    if (list != &derivation_.derivationRoot || gaps_.size() > 1) {
        derivation_.gapsUnder(list, gaps_);
        std::erase_if(gaps_, [&](const DerivationLine* gap) { return !closes(gap); });
    }
#ifndef NDEBUG
    std::vector<DerivationLine*> walked = derivation_.gapsUnder(list);
    std::erase_if(walked, [&](const DerivationLine* gap) { return !closes(gap); });
    assert(gaps_ == walked && "the list of the gap lines is out of step");
#endif
    // The gaps were all linked when they were found; only once a goal is
    // closed can the rest have gone with a dropped alternative.
    bool closedOne = false;
    for (DerivationLine* gap : gaps_) {
        if (!gap->gap() || (closedOne && !derivation_.isLinked(gap))) continue;
        DerivationLine* goal = gap->next;
        if (!goal) continue;
        for (TermNode* e = group->child; e; e = e->next) {
            if (!treesEqual(e, goal->formula)) continue;
            derivation_.justify(goal, work);
            derivation_.unlink(gap);
            derivation_.setCurrent(gap->owner->firstChild);
            propagateCompletion(derivation_.currentLine());
            closedOne = true;
            break;
        }
    }
}

void RuleEngine::closeByIdentity(DerivationLine* gap) {
    DerivationLine* goal = gap->next;
    if (!goal) return;
    DerivationLine* equal = derivation_.equalLineAbove(gap);
    if (!equal) return;
    Justification j;
    j.text = justification::equ();
    j.refs[0] = equal;
    derivation_.justify(goal, j);
    derivation_.unlink(gap);
    propagateCompletion(goal);
    derivation_.setCurrent(derivation_.currentOwner()->firstChild);
}

namespace {

// A list is finished when no gap and no unfinished subderivation is left in
// it; alternatives ("-->!") never count as proved themselves, and no longer
// hold it up once the goal they were opened for rests on something else as
// well: one of them proved ("-->+"), or a line that stands in the list (a
// dissolved alternative's conclusion). The rule's premise lines are no such
// thing: they were given, not proved for the goal. Each goal is judged by
// its own alternatives: dissolved subderivations bring the alternatives of
// their goals into the list beside others, and a subderivation proved for
// one goal proves none of another's.
bool isAlternative(const DerivationLine* line, const SymbolTable& st) { return line->formula == &st.bangMarkerNode; }

bool listFinished(const DerivationLine* owner, const SymbolTable& st) {
    for (const DerivationLine* x = owner->firstChild; x; x = x->next) {
        if (x->gap() || x->formula == &st.queryMarkerNode) return false;
        bool onAlternatives = false;
        bool onOther = false;
        const LineJustification& j = x->justification;
        for (int k = j.premiseRefs; k < kMaxReferences && j.refs[std::size_t(k)]; ++k)
            (isAlternative(j.refs[std::size_t(k)], st) ? onAlternatives : onOther) = true;
        if (onAlternatives && !onOther) return false;
    }
    return true;
}

bool refersTo(const LineJustification& j, const DerivationLine* line) {
    for (const DerivationLine* r : j.refs)
        if (r == line) return true;
    return false;
}

void removeReference(Justification& j, const DerivationLine* line) {
    int w = 0;
    for (int r = 0; r < kMaxReferences; ++r)
        if (j.refs[std::size_t(r)] != line) j.refs[std::size_t(w++)] = j.refs[std::size_t(r)];
    while (w < kMaxReferences) j.refs[std::size_t(w++)] = nullptr;
}

}  // namespace

// The one completion of every way a goal is closed (by identity, by a
// forward result, by a backward rule, with or without conclusion groups):
// from the list of the given line upwards, each finished list marks its
// owner "-->+" and loses the alternatives it no longer needs, with the
// references of their goals to them (a goal stands in the list of its
// alternatives, not always last).
void RuleEngine::propagateCompletion(DerivationLine* line) {
    for (DerivationLine* l = line; l && l != &derivation_.derivationRoot; l = l->owner) {
        DerivationLine* owner = l->owner;
        if (!owner || !listFinished(owner, fc_.symbols)) return;
        for (DerivationLine* x = owner->firstChild; x;) {
            DerivationLine* next = x->next;
            if (isAlternative(x, fc_.symbols)) {
                derivation_.unlink(x);
                for (DerivationLine* g = owner->firstChild; g; g = g->next)
                    if (refersTo(g->justification, x))
                        derivation_.rejustify(g, [x](Justification& j) { removeReference(j, x); });
            }
            x = next;
        }
        // The position may have been inside an alternative that is gone.
        if (!derivation_.isLinked(derivation_.currentOwner())) {
            derivation_.setCurrent(owner);
            derivation_.enterSubderivation();
        } else if (!derivation_.isLinked(derivation_.currentLine())) {
            derivation_.setCurrent(owner->firstChild);
        }
        owner->formula = &fc_.symbols.plusMarkerNode;
    }
}

// ---- the substitution dialog ----

std::string substitutionPrompt(std::uint8_t kind, const NameEntry& name) {
    return std::string("Введите "_cp866) + std::string(categoryPromptWord(SyntacticCategory(kind))) +
           std::string(" для подстановки вместо  "_cp866) + std::string(name.text.view());
}

FormulaTree askSubstitutionInteractively(FormulaContext& fc, SubstitutionEditor& editor, std::string_view initialText,
                                         std::uint8_t kind, const NameEntry& name) {
    const std::string prompt = substitutionPrompt(kind, name);
    for (;;) {
        std::optional<std::string> text = editor.edit(prompt, initialText);
        if (!text) return nullptr;
        if (*text == initialText) continue;
        Result<FormulaTree> parsed =
            parseFormula(fc, *text, fc.symbols.names.currentNameCount, true, SyntacticCategory(kind));
        if (isTurnstileAlone(fc, parsed.value)) parsed = Result<FormulaTree>::failed(Diagnostic(err::WrongKind));
        if (parsed.error) {
            editor.report(*parsed.error);
            continue;
        }
        if (parsed.value) return parsed.value;
    }
}

}  // namespace vtx
