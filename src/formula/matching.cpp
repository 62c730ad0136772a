#include "formula/matching.h"

#include <utility>

#include "formula/context.h"
#include "formula/tree.h"

namespace vtx {

namespace {

bool acceptsLiterally(const TermNode* p, const TermNode* t) { return !t || p->name == t->name; }

// A metaformula or metaterm letter that stands in a derivation line (typed as
// a value, or in the premises of a schema) is a constant of the derivation:
// it matches only a schematic name of the rule, never the rule's structure.
bool isLetter(const TermNode* node) {
    return node->name->kind == NameKind::MetaFormula || node->name->kind == NameKind::MetaTerm;
}

bool unifying(const FormulaContext& fc) { return fc.switches.unificationOn && fc.equations.equationCount != 0; }

// Whether the free variables of term j, once the later equations are put
// in, stay clear of the variables forbidden for equation j's variable.
// Allocates work lists; the caller releases them.
bool freeVariablesAllowed(FormulaContext& fc, int j, int last) {
    EquationTable& eq = fc.equations;
    WorkList found = WorkList::start(fc.heap);
    if (collectFreeVariables(fc.heap, found, eq[j].term) == 0) return true;
    if (!fc.allowFreeInUnified) return false;
    const int own = fc.bindings.find(eq[j].variable->name);
    if (own && fc.bindings[own].closedOnly) return false;
    WorkList resolved = found;
    if (j < last) {
        for (TermNode* v = found.first(); v; v = v->next)
            for (int i = j + 1; i <= last; ++i) replaceAll(fc.heap, v, eq[i].variable, eq[i].term);
        resolved = WorkList::start(fc.heap);
        for (TermNode* v = found.first(); v; v = v->next) collectFreeVariables(fc.heap, resolved, v);
    }
    // Every equation's variable has a binding when the engine collects
    // equations; without one nothing is forbidden.
    int b = fc.bindings.find(eq[j].variable->name);
    if (!b) return true;
    const WorkList& forbidden = fc.bindings[b].forbiddenVariables;
    for (const TermNode* v = resolved.first(); v; v = v->next)
        if (forbidden.holdsName(v->name)) return false;
    return true;
}

bool sideConditionsHold(FormulaContext& fc) {
    int last = fc.equations.equationCount - 1;
    for (int j = 1; j <= last; ++j) {
        Heap::Mark mark = fc.heap.mark();
        bool allowed = freeVariablesAllowed(fc, j, last);
        fc.heap.release(mark);
        if (!allowed) return false;
    }
    return true;
}

// The newest equation n must agree with the first earlier equation of the
// same variable.
bool consistentWithEarlier(FormulaContext& fc, int n, bool mode) {
    EquationTable& eq = fc.equations;
    for (int j = 1; j < n; ++j)
        if (eq[j].variable->name == eq[n].variable->name) return matchTrees(fc, eq[j].term, eq[n].term, mode);
    return true;
}

// Unifies the temporary variable p with the term t as equation n. The
// earlier equations are put into the new term first, so no accepted term
// holds the variable of an earlier equation. A pair whose term then is the
// variable itself is trivial and dropped; a term that holds its variable
// otherwise can never be made equal to it.
std::uint8_t unify(FormulaContext& fc, const TermNode* p, const TermNode* t, bool mode) {
    EquationTable& eq = fc.equations;
    int n = eq.equationCount;
    if (n < 1 || n > EquationTable::kCapacity) return pairClass::Fail;
    Heap::Mark mark = fc.heap.mark();
    TermNode* variable = copyNodeHeader(fc.heap, p);
    TermNode* term = copyTree(fc.heap, t);
    // The term is judged as a value of its own: a variable that a quantifier
    // of the target binds around it is free in it.
    markFreeOccurrences(term);
    for (int j = 1; j < n; ++j) replaceAll(fc.heap, term, eq[j].variable, eq[j].term);
    eq[n] = Equation{variable, 3, term};
    eq.equationCount = n + 1;

    bool trivial = treesEqual(term, variable);
    bool accepted = !trivial && !occursIn(term, variable) && sideConditionsHold(fc) &&
                    consistentWithEarlier(fc, n, mode);
    if (accepted) return bindingKind::Term;
    fc.heap.release(mark);
    eq.equationCount = n;
    return trivial ? bindingKind::Term : pairClass::Fail;
}

bool matchClassified(FormulaContext& fc, TermNode* p, TermNode* t, bool mode) {
    std::uint8_t c = classifyPair(fc, p, t, mode);
    if (c == pairClass::Fail) return false;
    if (c == pairClass::Accept) return true;
    if (c == pairClass::Descend) {
        TermNode* tc = t ? t->child : nullptr;
        for (TermNode* pc = p->child; pc; pc = pc->next) {
            if (!matchTrees(fc, pc, tc, mode)) return false;
            if (tc) tc = tc->next;
        }
        return true;
    }
    if (unifying(fc)) return true;
    Result<bool> bound = fc.bindings.bindName(p->name, c, t);
    return bound.value || (!t && !bound.error);
}

}  // namespace

bool isSchematic(const TermNode* node, bool mode) {
    switch (node->name->kind) {
        case NameKind::MetaFormula:
        case NameKind::MetaTerm:
        case NameKind::TempVar: return true;
        case NameKind::IndivVar: return mode;
        default: return false;
    }
}

std::uint8_t classifyPair(FormulaContext& fc, TermNode*& p, TermNode*& t, bool& mode) {
    if (p->child && (!t || t->child)) return !t || p->name == t->name ? pairClass::Descend : pairClass::Fail;
    if (t && !isSchematic(p, mode) && isSchematic(t, mode) && !isLetter(t)) {
        std::swap(p, t);
        mode = false;
    }
    switch (p->name->kind) {
        case NameKind::MetaFormula:
            return isOfCategory(SyntacticCategory::Formula, t) ? bindingKind::Formula : pairClass::Fail;
        case NameKind::MetaTerm:
            return isOfCategory(SyntacticCategory::Term, t) ? bindingKind::Term : pairClass::Fail;
        case NameKind::TempVar:
            if (unifying(fc) && t && isOfCategory(SyntacticCategory::Term, t)) return unify(fc, p, t, mode);
            return acceptsLiterally(p, t) ? pairClass::Accept : pairClass::Fail;
        case NameKind::IndivVar:
            if (!mode) break;
            if (p->free)
                return isOfCategory(SyntacticCategory::IndivOrTempVar, t) ? bindingKind::IndivOrTempVar
                                                                           : pairClass::Fail;
            return isOfCategory(SyntacticCategory::IndivVarOnly, t) ? bindingKind::IndivVar : pairClass::Fail;
        default: break;
    }
    return acceptsLiterally(p, t) ? pairClass::Accept : pairClass::Fail;
}

bool matchTrees(FormulaContext& fc, TermNode* p, TermNode* t, bool mode) {
    int remembered = fc.equations.equationCount;
    bool matched = matchClassified(fc, p, t, mode);
    if (!matched) fc.equations.equationCount = remembered;
    return matched;
}

}  // namespace vtx
