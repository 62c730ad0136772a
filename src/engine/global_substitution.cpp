// Global substitution: the temporary variables of the derivation get terms,
// in every line at once. With Unification on, the engine first looks for
// values that close every goal; otherwise (or when that fails) the dialogue
// edits the values, proposed by a search for the current goal alone.
// Afterwards every goal that became equal to a line above it is closed.
#include "engine/global_substitution_dialogue.h"
#include "engine/rule_application.h"
#include "formula/tree.h"
#include "text/cp866.h"

namespace vtx {

namespace {

bool isOrdinary(const DerivationLine* l) { return !l->gap() && !l->ownsSubderivation(); }

// Every binding of a temporary variable under a quantifier gets that
// quantifier's variable forbidden: a value holding it free would be captured.
void forbidCaptured(Heap& heap, BindingTable& bindings, const TermNode* n, std::vector<const TermNode*>& around) {
    if (!n->child) {
        if (n->name->kind != NameKind::TempVar) return;
        int b = bindings.find(n->name);
        if (!b) return;
        WorkList& list = bindings[b].forbiddenVariables;
        for (const TermNode* v : around)
            if (!list.holdsNameText(v->name->text)) list.append(copyNodeHeader(heap, v));
        return;
    }
    const bool quantifier = n->name->kind == NameKind::Quantifier;
    if (quantifier) around.push_back(n->child);
    for (const TermNode* c = quantifier ? n->child->next : n->child; c; c = c->next) forbidCaptured(heap, bindings, c, around);
    if (quantifier) around.pop_back();
}

void collectTemporaryLeaves(const TermNode* n, std::vector<NameEntry*>& out) {
    if (!n->child) {
        if (n->name->kind == NameKind::TempVar) out.push_back(n->name);
        return;
    }
    for (const TermNode* c = n->child; c; c = c->next) collectTemporaryLeaves(c, out);
}

}  // namespace

bool RuleEngine::globalSubstitution(int slot, const InferenceRule& rule, RuleDialogue& dialogue) {
    const TermNode* hole = rule.conclusionGroups[0] ? rule.conclusionGroups[0]->child : nullptr;
    fc_.allowFreeInUnified = !(hole && hole->name->text.view() == std::string_view("G1"));
    fc_.bindings.clear();
    NameTable& names = fc_.symbols.names;
    if (fc_.symbols.nextNameOfKind(NameKind::TempVar, names.ruleNameCount, names.currentNameCount) ==
        names.ruleNameCount)
        return fail(err::NoTempVariables);
    GlobalSubstitutionDialogue* values = dialogue.globalSubstitutionDialogue();
    if (!values) {
        dialogue.inform("Глобальная подстановка здесь не выполняется"_cp866);
        return false;
    }
    if (!values->beginGlobalSubstitution()) return false;

    for (int i = names.ruleNameCount + 1; i <= names.currentNameCount; ++i) {
        if (names[i].kind != NameKind::TempVar || names[i].withdrawn) continue;
        if (fc_.bindings.bindName(&names[i], bindingKind::Term, nullptr).error) return fail(err::RuleTooComplex);
    }
    buildForbiddenLists();

    bool found = false;
    if (fc_.switches.unificationOn && values->searchFirst()) {
        fc_.equations.equationCount = 1;
        found = searchGoals(derivation_.nextGap(&derivation_.derivationRoot));
        if (found) takeEquations();
        else if (searchCurrentGoal()) takeEquations();
        fc_.equations.equationCount = 0;
    }
    if (!found) {
        auto admissible = [this](int binding, const TermNode* value) { return checkGlobalValue(binding, value); };
        if (!values->chooseGlobalValues(fc_.bindings, admissible)) return false;
        // The side conditions are the engine's own: a value the dialogue
        // put without asking is judged here all the same.
        for (int i = 1; i <= fc_.bindings.count(); ++i)
            if (fc_.bindings[i].value && !checkGlobalValue(i, fc_.bindings[i].value)) return fail(err::BadSubstitution);
    }
    if (!applyGlobalValues()) return false;

    for (DerivationLine* gap : derivation_.gapsUnder(&derivation_.derivationRoot))
        if (gap->gap() && derivation_.isLinked(gap)) closeByIdentity(gap);
    if (!derivation_.isLinked(derivation_.currentLine())) derivation_.setCurrent(derivation_.currentOwner()->lastChild);
    if (!gapLeft()) flags_.derivationComplete = true;
    selection.n = 0;
    record(slot, 1);
    return true;
}

// The quantifier variables around each temporary variable's occurrences,
// and the eigenvariables introduced after it.
void RuleEngine::buildForbiddenLists() {
    for (int i = 1; i <= fc_.bindings.count(); ++i) {
        Binding& b = fc_.bindings[i];
        b.forbiddenVariables = WorkList::start(fc_.heap);
        const int birth = derivation_.temporaries.birthOf(b.name);
        b.closedOnly = birth == TemporaryAges::kUnknown;
        for (const NameEntry* v : derivation_.temporaries.youngerEigenvariables(birth)) {
            TermNode* node = fc_.heap.make<TermNode>();
            node->name = const_cast<NameEntry*>(v);
            if (!b.forbiddenVariables.holdsNameText(v->text)) b.forbiddenVariables.append(node);
        }
    }
    std::vector<const TermNode*> around;
    for (DerivationLine* l = derivation_.firstLine(); l; l = derivation_.nextInDisplay(l))
        if (isOrdinary(l)) forbidCaptured(fc_.heap, fc_.bindings, l->formula, around);
}

// Depth first over the gaps from this one: the goal of its list against
// each line above it, then the next gap with the equations that match
// added. A branch that fails gives its equations back before the next line.
bool RuleEngine::searchGoals(DerivationLine* gap) {
    if (!gap) return true;
    DerivationLine* goal = gap->owner->lastChild;
    const int equations = fc_.equations.equationCount;
    for (DerivationLine* l = gap;;) {
        DerivationLine* up = l->prev ? l->prev : l->owner;
        if (!up || up == &derivation_.derivationRoot) break;
        l = up;
        if (!isOrdinary(l)) continue;
        fc_.equations.equationCount = equations;
        if (matchTrees(fc_, goal->formula, l->formula, false) && searchGoals(derivation_.nextGap(goal))) return true;
    }
    fc_.equations.equationCount = equations;
    return false;
}

// The goal of the current subderivation alone: the first line above it
// that it unifies with gives the proposed values.
bool RuleEngine::searchCurrentGoal() {
    DerivationLine* goal = derivation_.currentOwner()->lastChild;
    if (!goal) return false;
    fc_.equations.equationCount = 1;
    for (DerivationLine* l = goal;;) {
        DerivationLine* up = l->prev ? l->prev : l->owner;
        if (!up || up == &derivation_.derivationRoot) break;
        l = up;
        if (!isOrdinary(l)) continue;
        fc_.equations.equationCount = 1;
        if (matchTrees(fc_, goal->formula, l->formula, false) && fc_.equations.equationCount > 1) return true;
    }
    return false;
}

// The equations solved (each term with the later equations' variables put
// in) become the values of their variables' bindings.
void RuleEngine::takeEquations() {
    EquationTable& eq = fc_.equations;
    const int last = eq.equationCount - 1;
    for (int j = 1; j <= last; ++j)
        for (int k = j + 1; k <= last; ++k) replaceAll(fc_.heap, eq[j].term, eq[k].variable, eq[k].term);
    for (int j = last; j >= 1; --j) {
        int b = fc_.bindings.find(eq[j].variable->name);
        if (b) fc_.bindings[b].value = copyTree(fc_.heap, eq[j].term);
    }
}

bool RuleEngine::checkGlobalValue(int binding, const TermNode* value) {
    Heap::Mark mark = fc_.heap.mark();
    WorkList free = WorkList::start(fc_.heap);
    bool admissible = true;
    if (collectFreeVariables(fc_.heap, free, value) > 0) {
        const Binding& b = fc_.bindings[binding];
        admissible = fc_.allowFreeInUnified && !b.closedOnly;
        for (const TermNode* v = free.first(); admissible && v; v = v->next)
            admissible = !b.forbiddenVariables.holdsNameText(v->name->text);
    }
    fc_.heap.release(mark);
    return admissible;
}

// The values put into every line; the substituted temporary variables are
// withdrawn, unless one still occurs. False (and no line changed) when
// nothing is to be substituted, or a value holds a temporary variable that
// gets a value too (the values would depend on the order they are put in).
bool RuleEngine::applyGlobalValues() {
    BindingTable& bindings = fc_.bindings;
    for (int i = bindings.count(); i >= 1; --i)
        if (!bindings[i].value) bindings.deleteBinding(i);
    if (bindings.count() == 0) return false;
    std::vector<NameEntry*> inValues;
    for (int i = 1; i <= bindings.count(); ++i) {
        std::vector<NameEntry*> leaves;
        collectTemporaryLeaves(bindings[i].value, leaves);
        for (NameEntry* t : leaves)
            if (t != bindings[i].name && bindings.find(t)) return fail(err::BadSubstitution);
        for (NameEntry* t : leaves) derivation_.temporaries.inherit(t, derivation_.temporaries.birthOf(bindings[i].name));
    }

    for (int i = 1; i <= bindings.count(); ++i) bindings[i].name->withdrawn = 1;
    for (DerivationLine* l = derivation_.firstLine(); l; l = derivation_.nextInDisplay(l)) {
        if (!isOrdinary(l)) continue;
        instantiate(fc_.heap, bindings, l->formula, InstantiateScope::AllLeaves);
        markFreeOccurrences(l->formula);
    }
    derivation_.formulasChanged();
    std::vector<NameEntry*> left;
    for (DerivationLine* l = derivation_.firstLine(); l; l = derivation_.nextInDisplay(l))
        if (isOrdinary(l)) collectTemporaryLeaves(l->formula, left);
    for (NameEntry* t : left) t->withdrawn = 0;

    // The hypotheses changed with their lines.
    derivation_.collectHypothesisVars(&derivation_.derivationRoot);
    for (DerivationLine* l = derivation_.firstLine(); l; l = derivation_.nextInDisplay(l))
        if (l->ownsSubderivation()) derivation_.collectHypothesisVars(l);
    return true;
}

}  // namespace vtx
