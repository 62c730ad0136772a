// Local substitutions whose first argument is not an individual variable —
// replace chosen occurrences of a term by another, as rules of equality do —
// are taken out of a conclusion group before it is instantiated, and the
// occurrences to replace are chosen once it is: by the person at the line
// panel, or by a protocol being replayed.
#include "engine/occurrence_dialogue.h"
#include "engine/rule_application.h"
#include "formula/tree.h"
#include "text/cp866.h"

namespace vtx {

namespace {

constexpr int kMaxOccurrences = kOccurrenceFlags;

void extractAt(TermNode** link, std::vector<LocalChoice>& out) {
    while (TermNode* node = *link) {
        TermNode* first = node->child;
        if (node->name->kind == NameKind::LocalSubst && first && first->next && first->next->next &&
            first->name->kind != NameKind::IndivVar) {
            TermNode* second = first->next;
            TermNode* body = second->next;
            out.push_back({second, body, first});
            body->next = node->next;
            *link = body;
            link = &body->next;
            continue;
        }
        extractAt(&node->child, out);
        link = &node->next;
    }
}

// The columns a printed text takes: a symbol is two bytes in one column.
int columnsOf(std::string_view text) {
    int n = 0;
    for (char c : text) n += static_cast<unsigned char>(c) != 0xFF;
    return n;
}

bool holdsFree(TermNode* tree, const TermNode* term) {
    std::array<TermNode*, 1> found{};
    int count = 0;
    collectFreeOccurrences(tree, term, found, count, nullptr);
    return count > 0;
}

}  // namespace

void RuleEngine::extractLocalSubstitutions(InferenceRule& rule, FormulaList group, std::vector<LocalChoice>& out) {
    const std::size_t before = out.size();
    extractAt(&group->child, out);
    if (out.size() == before) return;
    // The argument copies keep the rule's own names; the originals are
    // left in the copied group, out of any tree.
    for (std::size_t i = before; i < out.size(); ++i) {
        out[i].first = copyTree(fc_.heap, out[i].first);
        out[i].second = copyTree(fc_.heap, out[i].second);
        out[i].first->next = out[i].second->next = nullptr;
    }
    if (rule.kind == RuleKind::Forward) rule.kind = RuleKind::ForwardMarked;
    if (rule.kind == RuleKind::Backward) rule.kind = RuleKind::BackwardMarked;
}

bool RuleEngine::chooseOccurrences(const LocalChoice& c, RuleDialogue& dialogue) {
    // The term replaced and the one put in, as this application binds them.
    TermNode* target = copyTree(fc_.heap, c.first);
    TermNode* replacement = copyTree(fc_.heap, c.second);
    for (TermNode* t : {target, replacement}) {
        if (std::optional<Diagnostic> error = renameTemporaries(fc_.symbols, t)) return fail(error->code);
        instantiate(fc_.heap, fc_.bindings, t, InstantiateScope::AllLeaves);
        markFreeOccurrences(t);
    }

    // The substitution acts on the body alone: what is free or bound is
    // judged there, not in the conclusion around it, whose quantifiers may
    // be the very ones the replacement is meant to come under (∃x A from A).
    markFreeOccurrences(c.body);

    // Never an occurrence with a bound variable in it, nor one under a
    // quantifier that would capture the replacement.
    std::array<TermNode*, kMaxOccurrences> occurrences{};
    int count = 0;
    {
        Heap::Mark mark = fc_.heap.mark();
        WorkList freeInReplacement = WorkList::start(fc_.heap);
        collectFreeVariables(fc_.heap, freeInReplacement, replacement);
        collectFreeOccurrences(c.body, target, occurrences, count, &freeInReplacement);
        fc_.heap.release(mark);
    }

    Printer& printer = fc_.printer;
    std::array<int, kMaxOccurrences> columns{};
    for (int k = 0; k < count; ++k) {
        printer.clear();
        printer.printTree(nullptr, c.body, occurrences[std::size_t(k)]);
        printer.compact();
        columns[std::size_t(k)] = printer.markedPosition();
    }
    const std::string body = formulaText(printer, c.body);
    OccurrenceChoice choice{body, std::span<const int>(columns.data(), std::size_t(count)),
                            columnsOf(formulaText(printer, target))};

    OccurrenceFlags flags{};
    OccurrenceDialogue* chooser = dialogue.occurrenceDialogue();
    if (!chooser) {
        dialogue.inform("Выбор вхождений здесь не выполняется"_cp866);
        return false;
    }
    if (!chooser->chooseOccurrences(choice, flags)) return false;
    occurrenceChoices.push_back(flags);

    // The chosen occurrences stand aside while the body is checked: a
    // variable put in must not be free in it already.
    std::vector<TermNode*> chosen;
    for (int k = 0; k < count; ++k)
        if (flags[std::size_t(k)]) chosen.push_back(occurrences[std::size_t(k)]);
    for (TermNode* o : chosen) overwriteWithCopy(fc_.heap, o, c.first);
    if (!replacement->child && replacement->name->kind == NameKind::IndivVar && holdsFree(c.body, replacement))
        return fail(err::RuleNotApplicable);
    for (TermNode* o : chosen) overwriteWithCopy(fc_.heap, o, replacement);
    markFreeOccurrences(c.body);
    return true;
}

}  // namespace vtx
