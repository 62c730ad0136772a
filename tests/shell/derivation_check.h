// What every derivation is after any command: each list's lines linked both
// ways with their owner's first and last child, every line's owner the line
// whose list it is in, each owner's gap counts right (the gaps of its list,
// the lines of it with gaps below), line numbers unique, the current
// position in the tree, and exactly the lines on the way up from the current
// list's end reachable (the current list, and each owner on the way with the
// lines before it), and every reference to a line in the derivation. Shared
// by the soak test and the fuzz harnesses.
#pragma once

#include <set>
#include <string>

#include "engine/derivation.h"

namespace vtx::test {

namespace detail {

struct DerivationWalk {
    const Derivation& d;
    std::set<const DerivationLine*> seen;
    std::set<int> numbers;
    std::string fault;

    // The gap lines below `owner`, or -1 after a fault.
    int walk(const DerivationLine* owner, int depth) {
        if (depth > 10000) return fail("subderivations nest without end");
        int gaps = 0, inList = 0, owners = 0;
        const DerivationLine* prev = nullptr;
        for (const DerivationLine* l = owner->firstChild; l; prev = l, l = l->next) {
            if (!seen.insert(l).second) return fail("a line is met twice", l);
            if (l->owner != owner) return fail("a line's owner is not the line whose list holds it", l);
            if (l->prev != prev) return fail("a line's prev is not the line before it", l);
            if (!l->formula) return fail("a line without a formula", l);
            if (!numbers.insert(l->number).second) return fail("a line number is used twice", l);
            if (bool(l->firstChild) != bool(l->lastChild)) return fail("first and last child disagree", l);
            int below = walk(l, depth + 1);
            if (below < 0) return -1;
            gaps += below + (l->gap() ? 1 : 0);
            inList += l->gap() ? 1 : 0;
            owners += below > 0 ? 1 : 0;
        }
        if (owner->lastChild != prev) return fail("an owner's last child is not the end of its list", owner);
        if (owner->gapsInList() != inList || owner->ownersWithGaps() != owners)
            return fail("an owner's gap counts are wrong", owner);
        return gaps;
    }

    int fail(const std::string& what, const DerivationLine* l = nullptr) {
        if (fault.empty()) fault = what + (l ? " (line " + std::to_string(l->number) + ")" : "");
        return -1;
    }
};

}  // namespace detail

// Empty when the derivation is well-formed, else the first fault found.
inline std::string derivationFault(const Derivation& d) {
    detail::DerivationWalk w{d, {}, {}, {}};
    int gaps = w.walk(&d.derivationRoot, 0);
    if (gaps < 0) return w.fault;
    if (d.hasGap() != (gaps > 0)) return "the derivation's gap count is wrong";
    const DerivationLine* owner = d.currentOwner();
    if (owner != &d.derivationRoot && !w.seen.count(owner)) return "the current owner is not in the derivation";
    if (d.currentLine() != &d.derivationRoot && !w.seen.count(d.currentLine()))
        return "the current line is not in the derivation";
    for (const DerivationLine* l : w.seen)
        for (const DerivationLine* r : l->justification.refs)
            if (r && !w.seen.count(r))
                return "a line refers to a line not in the derivation (line " + std::to_string(l->number) + ")";
    std::set<const DerivationLine*> reachable;
    for (const DerivationLine* l = owner->lastChild; l && l != &d.derivationRoot; l = l->prev ? l->prev : l->owner)
        reachable.insert(l);
    for (const DerivationLine* l : w.seen)
        if (bool(l->reachable()) != bool(reachable.count(l)))
            return std::string(l->reachable() ? "a line is marked reachable that is not" : "a reachable line is not marked") +
                   " (line " + std::to_string(l->number) + ")";
    return {};
}

}  // namespace vtx::test
