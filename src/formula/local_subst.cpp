#include "formula/local_subst.h"

#include "formula/bindings.h"

#include <string>

namespace vtx {

namespace {

bool isIndivVar(const TermNode* n) { return n->name->kind == NameKind::IndivVar; }

// The admissibility of putting s for x into e. The free variables of s go on
// a work list for the test; a variable s is its own free variable, so a
// quantifier of e that binds it is seen as well.
bool admissible(FormulaContext& fc, const TermNode* x, const TermNode* s, const TermNode* e) {
    NameKind k = s->name->kind;
    if (k != NameKind::IndivVar && k != NameKind::Function) return true;
    Heap::Mark mark = fc.heap.mark();
    WorkList freeInS = WorkList::start(fc.heap);
    collectFreeVariables(fc.heap, freeInS, s);
    bool renaming = false;
    for (const NameEntry* v : fc.renamingValues) renaming = renaming || (k == NameKind::IndivVar && v == s->name);
    bool ok = (k == NameKind::Function && freeInS.empty()) ||
              substitutionAdmissible(e, false, LocalSubstitution{x, s, &freeInS, renaming});
    fc.heap.release(mark);
    return ok;
}

// Makes the Skolem function s into the term s(y1, ..., yn) over the free
// variables of e other than x, fixing the function's arity at n. A function
// whose arity was fixed at another number is error 15, and a quantifier of e
// that would capture one of the yi error 33; the function then stays as it
// was.
std::optional<Diagnostic> buildSkolemTerm(FormulaContext& fc, const TermNode* x, TermNode* s, const TermNode* e) {
    NameEntry& f = *s->name;
    WorkList args = WorkList::start(fc.heap);
    std::uint16_t right = 0;
    if (f.rightArity != 0) right = std::uint16_t(collectFreeVariables(fc.heap, args, e));
    if (args.removeNameText(x->name->text)) --right;
    if (f.arity < kArityUnfixed && f.arity != right) return Diagnostic(err::ArgumentCountDiffers);
    if (!substitutionAdmissible(e, false, LocalSubstitution{x, s, &args})) return Diagnostic(err::BadSubstitution);
    f.arity = right;
    f.rightArity = right;
    // The arguments as the parser makes them: one alone is in brackets.
    for (TermNode* a = args.first(); a; a = a->next) a->bracketed = 0;
    s->child = args.first();
    if (s->child) s->child->bracketed = right == 1 ? 1 : 0;
    return std::nullopt;
}

// The first quantifier of e that binds a free variable of s and has a free
// x in its scope; null when none has.
TermNode* capturingQuantifier(FormulaContext& fc, const TermNode* x, const TermNode* s, TermNode* e) {
    Heap::Mark mark = fc.heap.mark();
    WorkList freeInS = WorkList::start(fc.heap);
    collectFreeVariables(fc.heap, freeInS, s);
    TermNode* found = nullptr;
    auto search = [&](auto& self, TermNode* n) -> void {
        for (; n && !found; n = n->next) {
            if (!n->child) continue;
            if (n->name->kind == NameKind::Quantifier && freeInS.holdsName(n->child->name) &&
                !substitutionAdmissible(n->child->next, true, LocalSubstitution{x, s, &freeInS, false})) {
                found = n;
                return;
            }
            self(self, n->child);
        }
    };
    search(search, e);
    fc.heap.release(mark);
    return found;
}

// A variable of the class of `like` that no name in use spells: its first
// letter followed by 1, 2, ...; null when the name table is full.
NameEntry* freshVariableLike(FormulaContext& fc, const NameEntry& like) {
    std::string_view text = like.text.view();
    const std::size_t letter = !text.empty() && std::uint8_t(text[0]) == 0xFF ? 2 : 1;
    std::uint16_t& count = fc.symbols.names.currentNameCount;
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = std::string(text.substr(0, letter)) + std::to_string(n);
        if (candidate.size() > 5) break;
        std::uint16_t probe = count;
        const int index = fc.symbols.lookupName(candidate, NameKind::IndivVar, probe).value;
        if (index == 0) return nullptr;
        if (probe == count) continue;  // spelt by a name in use already
        count = probe;
        return &fc.symbols.names[index];
    }
    return nullptr;
}

// The variable of quantifier q renamed, in q and in every leaf q binds.
void renameBound(TermNode* q, NameEntry* fresh) {
    const NameEntry* old = q->child->name;
    auto rename = [&](auto& self, TermNode* n) -> void {
        for (; n; n = n->next) {
            if (n->child && n->name->kind == NameKind::Quantifier && n->child->name == old) continue;
            if (n->child) self(self, n->child);
            else if (n->name == old) n->name = fresh;
        }
    };
    q->child->name = fresh;
    rename(rename, q->child->next);
}

// Where the person agrees, e is replaced by a copy whose capturing
// quantifiers have fresh variables; false when the substitution stays
// refused.
bool renameCaptures(FormulaContext& fc, const TermNode* x, TermNode* s, TermNode*& e) {
    if (!fc.renameCapturing) return false;
    bool copied = false;
    while (!admissible(fc, x, s, e)) {
        TermNode* q = capturingQuantifier(fc, x, s, e);
        if (!q || !fc.renameCapturing(*q->child->name)) return false;
        if (!copied) {
            // The body may share its subtrees with lines of the derivation.
            TermNode* copy = copyTree(fc.heap, e);
            copy->next = e->next;
            s->next = copy;
            e = copy;
            copied = true;
            markFreeOccurrences(e);
            q = capturingQuantifier(fc, x, s, e);
        }
        NameEntry* fresh = freshVariableLike(fc, *q->child->name);
        if (!fresh) return false;
        renameBound(q, fresh);
        markFreeOccurrences(e);
    }
    return true;
}

// Replaces the local substitution node by its body e with the free x made
// into copies of s.
std::optional<Diagnostic> carryOut(FormulaContext& fc, TermNode* node, TermNode* x, TermNode* s, TermNode* e) {
    if (std::optional<Diagnostic> error = evaluateLocalSubstitutions(fc, e)) return error;
    markFreeOccurrences(e);
    markFreeOccurrences(s);
    if (!admissible(fc, x, s, e) && !renameCaptures(fc, x, s, e)) return Diagnostic(err::BadSubstitution);
    BindingTable& table = fc.bindings;
    if (std::optional<Diagnostic> error = table.insertBinding(1, x->name)) return error;
    table.setBinding(1, bindingKind::Formula, s);
    int saved = table.count();
    table.setCount(1);
    std::optional<Diagnostic> error;
    if (s->name->kind == NameKind::TempFunction) error = buildSkolemTerm(fc, x, s, e);
    if (!error) {
        node->name = e->name;
        node->free = e->free;
        node->bracketed = e->bracketed;
        node->child = e->child;
        instantiate(fc.heap, table, node, InstantiateScope::FreeLeaves);
    }
    table.setCount(saved);
    table.deleteBinding(1);
    return error;
}

}  // namespace

bool substitutionAdmissible(const TermNode* node, bool inScope, const LocalSubstitution& sub) {
    for (const TermNode* n = node; n; n = n->next) {
        if (n->child) {
            bool scope = inScope;
            const TermNode* from = n->child;
            if (n->name->kind == NameKind::Quantifier) {
                scope = inScope || (sub.freeInS && sub.freeInS->holdsName(n->child->name));
                from = n->child->next;
            }
            if (!substitutionAdmissible(from, scope, sub)) return false;
            continue;
        }
        if (!n->free) continue;
        if (inScope && n->name == sub.x->name) return false;
        if (sub.renaming && sub.x->name != sub.s->name && n->name == sub.s->name) return false;
    }
    return true;
}

std::optional<Diagnostic> evaluateLocalSubstitutions(FormulaContext& fc, TermNode* node) {
    if (!node || !node->child) return std::nullopt;
    TermNode* x = node->child;
    TermNode* s = x->next;
    TermNode* e = s ? s->next : nullptr;
    if (node->name->kind == NameKind::LocalSubst && isIndivVar(x) && e) return carryOut(fc, node, x, s, e);
    for (TermNode* c = node->child; c; c = c->next)
        if (std::optional<Diagnostic> error = evaluateLocalSubstitutions(fc, c)) return error;
    return std::nullopt;
}

}  // namespace vtx
