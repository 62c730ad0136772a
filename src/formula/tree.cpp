#include "formula/tree.h"

#include <algorithm>
#include <vector>

#include "formula/names.h"

namespace vtx {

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

class BoundMarker {
public:
    void walk(TermNode* node) {
        if (!node->child) {
            if (isBound(node->name->text)) node->free = 0;
            return;
        }
        if (node->name->kind != NameKind::Quantifier) {
            for (TermNode* c = node->child; c; c = c->next) walk(c);
            return;
        }
        std::size_t saved = bound_.size();
        TermNode* c = node->child;
        // Every child but the last is a variable; a single child is a
        // variable too, and the quantifier then has no scope.
        for (; c && (c->next || c == node->child); c = c->next) {
            if (!isBound(c->name->text) && bound_.size() < kMaxBoundNames) bound_.push_back(c->name->text);
            c->free = 0;
        }
        if (c) walk(c);
        bound_.resize(saved);
    }

private:
    bool isBound(const NameText& t) const { return std::find(bound_.begin(), bound_.end(), t) != bound_.end(); }
    std::vector<NameText> bound_;
};

}  // namespace

void markFreeOccurrences(TermNode* tree) {
    if (!tree) return;
    if (tree->child) setLeavesFree(tree->child);
    else tree->free = 1;
    BoundMarker().walk(tree);
}

}  // namespace vtx
