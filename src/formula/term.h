// The node of every formula and term.
//
// A tree is its root node; a node's arguments are its `child` and the chain
// of `next` links from it, in written order. A node names its symbol by the
// address of a NameEntry, so two nodes carry the same name exactly when they
// point to the same entry. Nodes live on the Heap and die with their layer.
#pragma once

#include <cstdint>

namespace vtx {

struct NameEntry;

struct TermNode {
    TermNode* child = nullptr;
    TermNode* next = nullptr;
    NameEntry* name = nullptr;
    // 1 unless the node is a quantifier's variable or an occurrence bound by one.
    std::uint8_t free = 1;
    // 1 when the node was written inside its own brackets; printed again.
    std::uint8_t bracketed = 0;
};

using FormulaTree = TermNode*;

inline int childCount(const TermNode* n) {
    int count = 0;
    for (const TermNode* c = n ? n->child : nullptr; c; c = c->next) ++count;
    return count;
}

}  // namespace vtx
