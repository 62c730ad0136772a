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

std::vector<TemporaryValues> premiseUnifiers(Session& session, const InferenceRule& rule, std::size_t limit) {
    std::vector<TemporaryValues> out;
    const TermNode* first = rule.premiseSide->child;
    if (!first || !first->next || first->next->next) return out;  // two premises, nothing else
    FormulaContext& fc = session.fc;
    std::vector<DerivationLine*> lines = linesInReach(session.derivation);
    const bool allowFree = fc.allowFreeInUnified;
    fc.allowFreeInUnified = true;
    for (DerivationLine* a : lines)
        for (DerivationLine* b : lines) {
            if (out.size() >= limit) break;
            if (a == b || (!holdsTemporary(a->formula) && !holdsTemporary(b->formula))) continue;
            Heap::Mark mark = fc.heap.mark();
            fc.bindings.clear();
            fc.equations.equationCount = 0;
            if (matchTrees(fc, const_cast<TermNode*>(first), a->formula, kRuleMode)) {
                TermNode* second = copyTree(fc.heap, first->next);
                instantiate(fc.heap, fc.bindings, second, InstantiateScope::AllLeaves);
                fc.equations.equationCount = 1;
                if (matchTrees(fc, second, b->formula, false) && fc.equations.equationCount > 1) {
                    TemporaryValues values = solved(fc);
                    if (std::find(out.begin(), out.end(), values) == out.end()) out.push_back(std::move(values));
                }
            }
            fc.equations.equationCount = 0;
            fc.bindings.clear();
            fc.heap.release(mark);
        }
    fc.allowFreeInUnified = allowFree;
    return out;
}

}  // namespace vtx
