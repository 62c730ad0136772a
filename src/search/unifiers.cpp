#include "search/unifiers.h"

#include <algorithm>

#include "formula/tree.h"
#include "search/sequent.h"

namespace vtx {

namespace {

constexpr bool kRuleMode = true;  // a rule's individual variables are its schematic names

bool holdsTemporary(const TermNode* t) {
    if (t->name && t->name->kind == NameKind::TempVar) return true;
    for (const TermNode* c = t->child; c; c = c->next)
        if (holdsTemporary(c)) return true;
    return false;
}

// The equations collected, solved (each term with the later equations'
// variables put in), as texts.
TemporaryValues solved(FormulaContext& fc) {
    EquationTable& eq = fc.equations;
    const int last = eq.equationCount - 1;
    for (int j = 1; j <= last; ++j)
        for (int k = j + 1; k <= last; ++k) replaceAll(fc.heap, eq[j].term, eq[k].variable, eq[k].term);
    TemporaryValues values;
    for (int j = 1; j <= last; ++j) values[std::string(eq[j].variable->name->text.view())] = lineText(fc, eq[j].term);
    return values;
}

}  // namespace

namespace {

// Unifies `pattern`, with the bindings made so far put in, with each of
// the lines; every set of values found is added once.
void unifyWithLines(FormulaContext& fc, const TermNode* pattern, const std::vector<DerivationLine*>& lines,
                    const DerivationLine* besides, std::vector<TemporaryValues>& out, std::size_t limit) {
    for (DerivationLine* b : lines) {
        if (out.size() >= limit) return;
        if (b == besides) continue;
        Heap::Mark mark = fc.heap.mark();
        TermNode* instance = copyTree(fc.heap, pattern);
        instantiate(fc.heap, fc.bindings, instance, InstantiateScope::AllLeaves);
        fc.equations.equationCount = 1;
        if (matchTrees(fc, instance, b->formula, false) && fc.equations.equationCount > 1) {
            TemporaryValues values = solved(fc);
            if (std::find(out.begin(), out.end(), values) == out.end()) out.push_back(std::move(values));
        }
        fc.equations.equationCount = 0;
        fc.heap.release(mark);
    }
}

}  // namespace

std::vector<TemporaryValues> premiseUnifiers(Session& session, const InferenceRule& rule, std::size_t limit) {
    std::vector<TemporaryValues> out;
    std::vector<const TermNode*> side;
    for (const TermNode* e = rule.premiseSide->child; e; e = e->next) side.push_back(e);
    const bool backward = behaviour(rule.kind) == RuleKind::Backward;
    // Two premises of a forward rule, or the goal and one premise of a
    // backward one: the first matched as it stands, the second unified.
    const TermNode* first = nullptr;
    const TermNode* second = nullptr;
    if (!backward && side.size() == 2) {
        first = side[0];
        second = side[1];
    } else if (backward && side.size() == 3) {
        first = side[2];
        second = side[0];
    } else {
        return out;
    }
    FormulaContext& fc = session.fc;
    std::vector<DerivationLine*> lines = linesInReach(session.derivation);
    const bool allowFree = fc.allowFreeInUnified;
    fc.allowFreeInUnified = true;
    std::vector<DerivationLine*> firsts = lines;
    if (backward) firsts = {session.derivation.currentOwner()->lastChild};
    for (DerivationLine* a : firsts) {
        if (out.size() >= limit || !a) break;
        fc.bindings.clear();
        fc.equations.equationCount = 0;
        if (matchTrees(fc, const_cast<TermNode*>(first), a->formula, kRuleMode)) {
            std::vector<DerivationLine*> others;
            for (DerivationLine* b : lines)
                if (holdsTemporary(a->formula) || holdsTemporary(b->formula)) others.push_back(b);
            unifyWithLines(fc, second, others, a, out, limit);
        }
        fc.bindings.clear();
    }
    fc.equations.equationCount = 0;
    fc.allowFreeInUnified = allowFree;
    return out;
}

}  // namespace vtx
