#include "formula/tree.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "formula/bindings.h"
#include "formula/names.h"

namespace vtx {

WorkList WorkList::start(Heap& heap) {
    TermNode* head = heap.make<TermNode>();
    return {head, head};
}

int WorkList::size() const {
    int n = 0;
    for (const TermNode* v = first(); v; v = v->next) ++n;
    return n;
}

void WorkList::append(TermNode* node) {
    assert(tail && "a work list is started before nodes are appended");
    node->next = nullptr;
    tail->next = node;
    tail = node;
}

bool WorkList::removeNameText(const NameText& text) {
    if (!head) return false;
    for (TermNode* before = head; before->next; before = before->next) {
        TermNode* v = before->next;
        if (v->name->text != text) continue;
        before->next = v->next;
        if (tail == v) tail = before;
        v->next = nullptr;
        return true;
    }
    return false;
}

bool WorkList::holdsNameText(const NameText& text) const {
    for (const TermNode* v = first(); v; v = v->next)
        if (v->name->text == text) return true;
    return false;
}

bool WorkList::holdsName(const NameEntry* name) const {
    for (const TermNode* v = first(); v; v = v->next)
        if (v->name == name) return true;
    return false;
}

TermNode* copyNodeHeader(Heap& heap, const TermNode* node) {
    if (!node) return nullptr;
    return heap.make<TermNode>(nullptr, nullptr, node->name, node->free, node->bracketed);
}

TermNode* copyTree(Heap& heap, const TermNode* node) {
    TermNode* copy = copyNodeHeader(heap, node);
    if (!copy) return nullptr;
    TermNode** link = &copy->child;
    for (const TermNode* c = node->child; c; c = c->next) {
        *link = copyTree(heap, c);
        link = &(*link)->next;
    }
    return copy;
}

void overwriteWithCopy(Heap& heap, TermNode* target, const TermNode* source) {
    if (!source) return;
    target->name = source->name;
    target->free = source->free;
    target->bracketed = source->bracketed;
    // Copy the children before linking them in: the source may lie inside
    // the target's own subtree.
    TermNode* children = nullptr;
    TermNode** link = &children;
    for (const TermNode* c = source->child; c; c = c->next) {
        *link = copyTree(heap, c);
        link = &(*link)->next;
    }
    target->child = children;
}

bool sameHead(const TermNode* a, const TermNode* b) {
    if (!a || !b) return a == b;
    return a->name == b->name;
}

bool treesEqual(const TermNode* a, const TermNode* b) {
    if (!a || !b) return a == b;
    if (a->name != b->name) return false;
    const TermNode* x = a->child;
    const TermNode* y = b->child;
    for (; x && y; x = x->next, y = y->next)
        if (!treesEqual(x, y)) return false;
    return !x && !y;
}

namespace {

constexpr std::size_t kMaxBoundNames = 300;

void setLeavesFree(TermNode* node) {
    for (; node; node = node->next) {
        if (node->child) setLeavesFree(node->child);
        else node->free = 1;
    }
}

// One walk sets every leaf free or bound: bound where a quantifier above it
// binds its text, and a quantifier's own variables always.
class BoundMarker {
public:
    void walk(TermNode* node) {
        if (!node->child) {
            node->free = isBound(node->name->text) ? 0 : 1;
            return;
        }
        if (node->name->kind != NameKind::Quantifier) {
            for (TermNode* c = node->child; c; c = c->next) walk(c);
            return;
        }
        const std::size_t saved = count_;
        TermNode* c = node->child;
        // Every child but the last is a variable; a single child is a
        // variable too, and the quantifier then has no scope.
        for (; c && (c->next || c == node->child); c = c->next) {
            if (!isBound(c->name->text) && count_ < kMaxBoundNames) bound_[count_++] = c->name->text.key();
            if (c->child) setLeavesFree(c->child);
            c->free = 0;
        }
        if (c) walk(c);
        count_ = saved;
    }

private:
    bool isBound(const NameText& t) const {
        const std::uint64_t key = t.key();
        for (std::size_t i = 0; i < count_; ++i)
            if (bound_[i] == key) return true;
        return false;
    }
    // The texts bound around the node being walked, as their keys: only
    // the first count_ are ever read, so the rest is left uninitialised.
    std::array<std::uint64_t, kMaxBoundNames> bound_;
    std::size_t count_ = 0;
};

}  // namespace

void markFreeOccurrences(TermNode* tree) {
    if (!tree) return;
    // Default-initialised: BoundMarker() would clear the whole array first.
    BoundMarker marker;
    marker.walk(tree);
}

bool occursIn(const TermNode* tree, const TermNode* pattern) {
    if (!tree) return false;
    if (treesEqual(tree, pattern)) return true;
    for (const TermNode* c = tree->child; c; c = c->next)
        if (occursIn(c, pattern)) return true;
    return false;
}

void replaceAll(Heap& heap, TermNode* tree, const TermNode* pattern, const TermNode* replacement) {
    if (!tree) return;
    if (treesEqual(tree, pattern)) {
        overwriteWithCopy(heap, tree, replacement);
        return;
    }
    for (TermNode* c = tree->child; c; c = c->next) replaceAll(heap, c, pattern, replacement);
}

namespace {

bool isVariableKind(NameKind k) { return k == NameKind::IndivVar || k == NameKind::TempVar; }

}  // namespace

int collectFreeVariables(Heap& heap, WorkList& list, const TermNode* tree) {
    if (!tree) return 0;
    if (tree->child) {
        int added = 0;
        for (const TermNode* c = tree->child; c; c = c->next) added += collectFreeVariables(heap, list, c);
        return added;
    }
    if (!tree->free || !isVariableKind(tree->name->kind) || list.holdsNameText(tree->name->text)) return 0;
    list.append(copyNodeHeader(heap, tree));
    return 1;
}

int countBoundVariableLeaves(const TermNode* tree) {
    if (!tree) return 0;
    if (!tree->child) {
        NameKind k = tree->name->kind;
        return !tree->free && (isVariableKind(k) || k == NameKind::TempFunction) ? 1 : 0;
    }
    int n = 0;
    for (const TermNode* c = tree->child; c; c = c->next) n += countBoundVariableLeaves(c);
    return n;
}

void collectFreeOccurrences(TermNode* tree, const TermNode* pattern, std::span<TermNode*> out, int& count,
                            const WorkList* names) {
    if (!tree) return;
    if (treesEqual(tree, pattern) && countBoundVariableLeaves(tree) == 0 && count >= 0 &&
        std::size_t(count) < out.size())
        out[std::size_t(count++)] = tree;
    if (!tree->child) return;
    if (tree->name->kind == NameKind::Quantifier && names && names->holdsNameText(tree->child->name->text)) return;
    for (TermNode* c = tree->child; c; c = c->next) collectFreeOccurrences(c, pattern, out, count, names);
}

std::optional<Diagnostic> renameTemporaries(SymbolTable& symbols, TermNode* tree) {
    if (!tree) return std::nullopt;
    NameKind k = tree->name->kind;
    if (k == NameKind::TempVar || k == NameKind::TempFunction) {
        Result<NameEntry*> fresh = symbols.makeTempName(*tree->name);
        if (fresh.error) return fresh.error;
        tree->name = fresh.value;
        return std::nullopt;
    }
    for (TermNode* c = tree->child; c; c = c->next)
        if (std::optional<Diagnostic> error = renameTemporaries(symbols, c)) return error;
    return std::nullopt;
}

void instantiate(Heap& heap, const BindingTable& bindings, TermNode* tree, InstantiateScope scope) {
    if (!tree) return;
    if (tree->child) {
        for (TermNode* c = tree->child; c; c = c->next) instantiate(heap, bindings, c, scope);
        return;
    }
    if (scope == InstantiateScope::FreeLeaves && !tree->free) return;
    const TermNode* value = bindings.boundValue(tree->name);
    if (!value) return;
    // The value keeps the brackets the user wrote around it, and no others:
    // the printer adds what the priorities need where it now stands.
    bool bracketed = tree->bracketed;
    overwriteWithCopy(heap, tree, value);
    tree->bracketed = bracketed || value->bracketed;
}

}  // namespace vtx
