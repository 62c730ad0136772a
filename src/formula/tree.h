// Tree primitives shared by the parser, the printer and the matcher: copying,
// comparison by name identity, and the free/bound marking of occurrences.
#pragma once

#include "formula/heap.h"
#include "formula/term.h"

namespace vtx {

// A new node with the same name, free and bracketed, no next, and copies of
// all its children in order. Null gives null.
TermNode* copyTree(Heap& heap, const TermNode* node);

// Name, free and bracketed copied; no child and no next.
TermNode* copyNodeHeader(Heap& heap, const TermNode* node);

// Same name (entry identity) at every node and child lists of equal length;
// free and bracketed are not compared.
bool treesEqual(const TermNode* a, const TermNode* b);

// Every leaf becomes free; then the variables of each quantifier and the
// leaves of its scope that carry one of their names (by text) become bound.
void markFreeOccurrences(TermNode* tree);

}  // namespace vtx
