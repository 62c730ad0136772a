/*
 * Sorts a rule into one use by comparing the names and sizes on its premise side with those in its
 * conclusion groups. shapeOf first gathers the names that premises and goal bind, then searches
 * the groups for unbound names, temporaries and the largest formula, and last runs a chain of
 * tests in which the first match decides. The tree helpers take one element at a time, as the
 * elements of a list are linked by next and the caller walks them. The rule is only read.
 */
#include "search/rule_shape.h"

#include <algorithm>
#include <vector>

namespace vtx {

namespace {

bool schematic(const NameEntry* n) {
    return n->kind == NameKind::MetaFormula || n->kind == NameKind::MetaTerm || n->kind == NameKind::IndivVar;
}

// The schematic names of one tree (not of the elements after it).
void collectNames(const TermNode* t, std::vector<const NameEntry*>& out) {
    if (t->name && schematic(t->name) && std::find(out.begin(), out.end(), t->name) == out.end())
        out.push_back(t->name);
    for (const TermNode* c = t->child; c; c = c->next) collectNames(c, out);
}

bool makes(const TermNode* t, NameKind kind) {
    if (t->name && t->name->kind == kind) return true;
    for (const TermNode* c = t->child; c; c = c->next)
        if (makes(c, kind)) return true;
    return false;
}

// Counts nodes, so a lone name has size 1 and a sign over two names size 3.
int size(const TermNode* t) {
    int n = 1;
    for (const TermNode* c = t->child; c; c = c->next) n += size(c);
    return n;
}

// Every group has assumptions and the rule's goal as its goal: such a step
// only adds lines in reach, so taking it never loses a proof.
bool keepsGoal(const InferenceRule& rule, const TermNode* goal) {
    // Turnstile and goal alone make two elements and add no assumption, hence the minimum of
    // three. The last element must be a bare name with the same entry as the goal; entries are
    // compared by pointer.
    for (FormulaList group : rule.conclusionGroups) {
        if (!group) continue;
        int elements = 0;
        const TermNode* last = nullptr;
        for (const TermNode* e = group->child; e; e = e->next, ++elements) last = e;
        // assumptions, the turnstile, the goal
        if (elements < 3 || last->child || last->name != goal->name) return false;
    }
    return true;
}

}  // namespace

RuleShape shapeOf(const InferenceRule& rule) {
    RuleShape shape;
    RuleKind kind = behaviour(rule.kind);
    // Leaves before the premise side is read, so premises stays 0 and backward false.
    if (kind == RuleKind::GlobalSubstitutionRule) {
        shape.use = RuleUse::Closing;
        return shape;
    }
    shape.backward = kind == RuleKind::Backward;
    shape.alternatives = rule.alternatives != 0;

    std::vector<const TermNode*> premiseSide;
    for (const TermNode* e = rule.premiseSide->child; e; e = e->next) premiseSide.push_back(e);
    const TermNode* goal = shape.backward ? premiseSide.back() : nullptr;
    // A backward rule's list ends with turnstile and goal: four elements there mean two premises.
    // A forward rule counts them all.
    shape.premises = int(premiseSide.size()) - (shape.backward ? 2 : 0);

    std::vector<const NameEntry*> bound;
    int largestPremise = 0;
    for (int i = 0; i < shape.premises; ++i) {
        const TermNode* p = premiseSide[std::size_t(i)];
        collectNames(p, bound);
        largestPremise = std::max(largestPremise, size(p));
    }
    // The goal binds names as a premise does, but has no part in largestPremise.
    if (goal) collectNames(goal, bound);

    bool choosesValue = false;  // a formula or a term no premise binds
    bool choosesFormula = false;
    bool choosesVariable = false;
    int largestResult = 0;
    for (FormulaList group : rule.conclusionGroups) {
        if (!group) continue;
        std::vector<const NameEntry*> names;
        for (const TermNode* e = group->child; e; e = e->next) {
            // Leaves use at its default, Unused, whatever the other groups hold.
            if (makes(e, NameKind::TempFunction)) return shape;
            if (makes(e, NameKind::TempVar)) shape.temporaries = true;
            collectNames(e, names);
        }
        for (const NameEntry* n : names) {
            if (std::find(bound.begin(), bound.end(), n) != bound.end()) continue;
            // Kept apart from the other values: an unbound variable sends a forward rule to
            // Choosing, but does not count in the tests for a backward one.
            if (n->kind == NameKind::IndivVar) choosesVariable = true;
            else choosesValue = true;
            if (n->kind == NameKind::MetaFormula) choosesFormula = true;
        }
        for (const TermNode* e = group->child; e; e = e->next) largestResult = std::max(largestResult, size(e));
    }

    // Premises A and a two-place formula of A and B that write B compare 1 with 3, so the rule
    // saturates. The comparison is strict: a result as large as the largest premise goes to
    // Choosing, as repeating it need not shrink anything.
    if (!shape.backward) {
        if (shape.temporaries && shape.premises > 0 && !choosesValue && !choosesVariable)
            shape.use = RuleUse::Instantiating;
        else if (shape.premises == 0 && choosesValue && !choosesVariable) shape.use = RuleUse::Instances;
        else if (shape.premises > 0 && !choosesValue && !choosesVariable && largestResult < largestPremise)
            shape.use = RuleUse::Saturating;
        else if (shape.premises > 0 && choosesValue && !choosesFormula && !choosesVariable)
            shape.use = RuleUse::Instantiating;
        else shape.use = RuleUse::Choosing;
        return shape;
    }
    bool anyGoal = goal && !goal->child && goal->name && goal->name->kind == NameKind::MetaFormula;
    // The order matters. A value to choose outweighs the rest, and Adding is tested before
    // premises are counted, so a rule with premises that keeps any goal is still Adding.
    if (choosesValue) shape.use = RuleUse::Choosing;
    else if (shape.temporaries && !anyGoal) shape.use = RuleUse::Decomposing;
    else if (anyGoal && keepsGoal(rule, goal)) shape.use = RuleUse::Adding;
    else if (shape.premises > 0 || shape.alternatives) shape.use = RuleUse::Decomposing;
    else if (anyGoal) shape.use = RuleUse::Indirect;
    else shape.use = RuleUse::Invertible;
    return shape;
}

}  // namespace vtx
