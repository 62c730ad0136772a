#include "engine/goal_moves.h"

#include <vector>

namespace vtx {

namespace {

// The gap a line is at: itself, or the one directly above a goal.
const DerivationLine* gapAt(const DerivationLine* line) {
    if (line->gap()) return line;
    if (line->prev && line->prev->gap()) return line->prev;
    return nullptr;
}

bool isAncestorOrSelf(const DerivationLine* ancestor, const DerivationLine* line) {
    for (const DerivationLine* l = line; l; l = l->owner)
        if (l == ancestor) return true;
    return false;
}

// The line of `owner`'s own list on the way down to `line`.
const DerivationLine* childOnTheWay(const DerivationLine* owner, const DerivationLine* line) {
    for (const DerivationLine* l = line; l; l = l->owner)
        if (l->owner == owner) return l;
    return nullptr;
}

}  // namespace

DerivationLine* openGoalFrom(const Derivation& d, const DerivationLine* from, bool forward) {
    const DerivationLine* at = gapAt(from);
    for (DerivationLine* l = forward ? d.nextInDisplay(from) : d.prevInDisplay(from); l;
         l = forward ? d.nextInDisplay(l) : d.prevInDisplay(l))
        if (l->gap() && l != at) return l;
    // Round the end: the first (or last) gap of all, unless it is the one at `from`.
    std::vector<DerivationLine*> gaps = d.gapsUnder(&d.derivationRoot);
    if (gaps.empty()) return nullptr;
    DerivationLine* other = forward ? gaps.front() : gaps.back();
    return other == at ? nullptr : other;
}

bool goToGap(Session& session, DerivationLine* gap) {
    Derivation& d = session.derivation;
    DerivationLine* target = gap->owner;
    while (!isAncestorOrSelf(d.currentOwner(), target))
        if (!session.leaveCommand()) return false;
    std::vector<DerivationLine*> way;
    for (DerivationLine* l = target; l != d.currentOwner(); l = l->owner) way.push_back(l);
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
        d.setCurrent(*it);
        if (!session.enterCommand()) return false;
    }
    return true;
}

DerivationLine* gapOpenedBy(const Derivation& d, const DerivationLine* formerGap, int firstNewNumber) {
    for (DerivationLine* gap : d.gapsUnder(d.currentOwner())) {
        const DerivationLine* made = childOnTheWay(d.currentOwner(), gap);
        if (made && made != gap && (made == formerGap || (firstNewNumber > 0 && made->number >= firstNewNumber)))
            return gap;
    }
    return nullptr;
}

}  // namespace vtx
