// Tree primitives shared by the parser, the printer, the matcher and the
// engine: copying, comparison by name identity, search and replacement, the
// free/bound marking of occurrences, the collection of free variables and
// free occurrences, fresh names for temporaries, and instantiation of the
// bindings of a rule.
//
// A tree is its root and everything reachable from the root's child; the
// root's own next belongs to whoever holds the root. New nodes come from the
// heap under its current mark.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "formula/heap.h"
#include "formula/names.h"
#include "formula/term.h"

namespace vtx {

class BindingTable;

// A list of variables: a chain linked by next behind a head node that
// carries no name, and a pointer to its last node (the head while empty).
// The nodes live on the heap; a list is dropped by releasing the heap.
struct WorkList {
    TermNode* head = nullptr;
    TermNode* tail = nullptr;

    // A new empty list with its head node.
    static WorkList start(Heap& heap);

    bool started() const { return head != nullptr; }
    TermNode* first() const { return head ? head->next : nullptr; }
    bool empty() const { return first() == nullptr; }
    int size() const;

    // Links the node in at the tail; the node's own next is cleared.
    void append(TermNode* node);

    // Unlinks the first node with this name text; false when there is none.
    bool removeNameText(const NameText& text);

    bool holdsNameText(const NameText& text) const;
    bool holdsName(const NameEntry* name) const;
};

// A new node with the same name, free and bracketed, no next, and copies of
// all its children in order. Null gives null.
TermNode* copyTree(Heap& heap, const TermNode* node);

// Name, free and bracketed copied; no child and no next.
TermNode* copyNodeHeader(Heap& heap, const TermNode* node);

// The target takes the source's name, free and bracketed and a deep copy of
// its children; the target keeps its own next. A null source changes nothing.
void overwriteWithCopy(Heap& heap, TermNode* target, const TermNode* source);

// Both null, or both present with the same name.
bool sameHead(const TermNode* a, const TermNode* b);

// Same name (entry identity) at every node and child lists of equal length;
// free and bracketed are not compared.
bool treesEqual(const TermNode* a, const TermNode* b);

// Whether the tree or any subtree of it is treesEqual to the pattern.
bool occursIn(const TermNode* tree, const TermNode* pattern);

// Every subtree equal to the pattern is overwritten with a copy of the
// replacement. The copies themselves are not searched again, so a
// replacement that contains its own pattern is put in once per place.
void replaceAll(Heap& heap, TermNode* tree, const TermNode* pattern, const TermNode* replacement);

// Every leaf becomes free; then the variables of each quantifier and the
// leaves of its scope that carry one of their names (by text) become bound.
void markFreeOccurrences(TermNode* tree);

// Appends to the list a copy of every free IndivVar or TempVar leaf of the
// tree, left to right, whose name text the list does not hold yet. Returns
// how many were appended. The list must have been started.
int collectFreeVariables(Heap& heap, WorkList& list, const TermNode* tree);

// Leaves with free 0 whose kind is IndivVar, TempVar or TempFunction.
int countBoundVariableLeaves(const TermNode* tree);

// The subtrees of the tree equal to the pattern that hold no bound variable
// leaf, top-down, appended to out from out[count] on while there is room.
// The walk does not enter a quantifier whose variable's name text is on the
// list `names` (which may be null); it does enter subtrees already taken.
void collectFreeOccurrences(TermNode* tree, const TermNode* pattern, std::span<TermNode*> out, int& count,
                            const WorkList* names);

// Gives every TempVar and TempFunction node the fresh name that stands for
// its name in this rule application (the children of such a node are left
// alone). Error 5 when the name table is full.
[[nodiscard]] std::optional<Diagnostic> renameTemporaries(SymbolTable& symbols, TermNode* tree);

enum class InstantiateScope : std::uint8_t { AllLeaves, FreeLeaves };

// Every leaf in scope whose name is bound (first binding of its name among
// the visible ones) is overwritten with a copy of the bound value, which is
// bracketed where the leaf or the value was written in brackets. The copies
// are not instantiated again.
void instantiate(Heap& heap, const BindingTable& bindings, TermNode* tree, InstantiateScope scope);

}  // namespace vtx
