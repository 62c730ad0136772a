#include "engine/derivation.h"

#include <algorithm>
#include <cassert>

#include "formula/tree.h"
#include "formula/tree_hash.h"

namespace vtx {

namespace justification {
std::string_view premise() { return "premise"; }
std::string_view assumption() { return "assumption"; }
std::string_view axiom() { return "axiom"; }
std::string_view equ() { return "equ"; }
}  // namespace justification

int Justification::referenceCount() const {
    int n = 0;
    while (n < kMaxReferences && refs[std::size_t(n)]) ++n;
    return n;
}

bool Justification::addReference(DerivationLine* line) {
    int n = referenceCount();
    if (n == kMaxReferences) return false;
    refs[std::size_t(n)] = line;
    return true;
}

int LineJustification::referenceCount() const {
    int n = 0;
    while (n < kMaxReferences && refs[std::size_t(n)]) ++n;
    return n;
}

Justification LineJustification::expanded() const {
    Justification j;
    for (std::size_t r = 0; r < j.refs.size(); ++r) j.refs[r] = refs[r];
    j.text = text;
    j.premiseRefs = premiseRefs;
    return j;
}

Derivation::Derivation(FormulaContext& fc, HeapLayers& layers) : fc_(fc), layers_(layers) { resetRoot(); }

void Derivation::resetRoot() {
    derivationRoot = DerivationLine{};
    derivationRoot.formula = &fc_.symbols.queryMarkerNode;
    derivationRoot.gap_ = 1;
    derivationRoot.linked_ = 1;
    rootHypothesisHead_ = TermNode{};
    derivationRoot.hypothesisVars_ = &rootHypothesisHead_;
    currentLine_ = &derivationRoot;
    currentOwner_ = &derivationRoot;
    reachUnsure_ = false;
    gaps_.clear();
    temporaries.clear();
}

// Before the heap takes the lines back: nothing may point into them.
void Derivation::forgetLines() {
    reach_.clear();
    for (DerivationLine* g : gaps_) g->gapSlot_ = 0;
    gaps_.clear();
    cutRuns(&derivationRoot);
}

// ---- walks ----

DerivationLine* Derivation::nextInDisplay(const DerivationLine* line) const {
    if (line->firstChild) return line->firstChild;
    while (!line->next) {
        line = line->owner;
        if (!line || line == &derivationRoot) return nullptr;
    }
    return line->next;
}

DerivationLine* Derivation::prevInDisplay(const DerivationLine* line) const {
    if (line->prev) {
        DerivationLine* p = line->prev;
        while (p->lastChild) p = p->lastChild;
        return p;
    }
    return line->owner == &derivationRoot ? nullptr : line->owner;
}

DerivationLine* Derivation::nextReachable(const DerivationLine* line) const {
    DerivationLine* l = nextInDisplay(line);
    while (l && !l->reachable_) l = nextInDisplay(l);
    return l;
}

DerivationLine* Derivation::prevReachable(const DerivationLine* line) const {
    DerivationLine* l = prevInDisplay(line);
    while (l && !l->reachable_) l = prevInDisplay(l);
    return l;
}

DerivationLine* Derivation::nextGap(const DerivationLine* line) const {
    DerivationLine* l = nextInDisplay(line);
    while (l && !l->gap_) {
        // A subderivation without gaps is passed over whole.
        if (l->firstChild && !l->gapBelow()) {
            while (l && !l->next) {
                l = l->owner;
                if (l == &derivationRoot) l = nullptr;
            }
            l = l ? l->next : nullptr;
        } else {
            l = nextInDisplay(l);
        }
    }
    return l;
}

// Walks each list from its end, where the engine keeps its gap, and stops as
// soon as the gaps and the owners with gaps of the list have all been met.
void Derivation::collectGaps(const DerivationLine* owner, std::vector<DerivationLine*>& out) const {
    int gaps = owner->gapsInList_;
    int owners = owner->ownersWithGaps_;
    for (DerivationLine* l = owner->lastChild; l && (gaps > 0 || owners > 0); l = l->prev) {
        if (l->firstChild && l->gapBelow()) {
            collectGaps(l, out);
            --owners;
        }
        if (l->gap_) {
            out.push_back(l);
            --gaps;
        }
    }
}

void Derivation::gapsUnder(const DerivationLine* owner, std::vector<DerivationLine*>& out) const {
    out.clear();
    collectGaps(owner, out);
    std::reverse(out.begin(), out.end());
}

std::vector<DerivationLine*> Derivation::gapsUnder(const DerivationLine* owner) const {
    std::vector<DerivationLine*> gaps;
    gapsUnder(owner, gaps);
    return gaps;
}

bool Derivation::isLinked(const DerivationLine* line) const {
    assert(bool(line->linked_) == isLinkedByWalk(line) && "linked marks out of step: a line moved past the primitives?");
    return line->linked_;
}

bool Derivation::setCurrent(DerivationLine* line) {
    if (!line || !line->linked_) return false;
    currentLine_ = line;
    return true;
}

bool Derivation::isLinkedByWalk(const DerivationLine* line) const {
    for (const DerivationLine* l = line; l != &derivationRoot; l = l->owner) {
        const DerivationLine* o = l->owner;
        if (!o) return false;
        if (l->prev ? l->prev->next != l : o->firstChild != l) return false;
    }
    return true;
}

// A change of the gaps of an owner's list; when it changes whether a gap
// stands below the owner at all, that goes on to the owner's own list.
void Derivation::countGaps(DerivationLine* owner, int gaps, int owners) {
    while (owner) {
        bool before = owner->gapBelow();
        owner->gapsInList_ += gaps;
        owner->ownersWithGaps_ += owners;
        assert(owner->gapsInList_ >= 0 && owner->ownersWithGaps_ >= 0 && "gap counts out of step: gap set past setGap?");
        bool after = owner->gapBelow();
        if (before == after) return;
        gaps = 0;
        owners = after ? 1 : -1;
        owner = owner->owner;
    }
}

void Derivation::listGap(DerivationLine* line) {
    if (line->gapSlot_ || !line->linked_ || !line->gap_) return;
    gaps_.push_back(line);
    line->gapSlot_ = std::uint32_t(gaps_.size());
}

void Derivation::unlistGap(DerivationLine* line) {
    if (!line->gapSlot_) return;
    DerivationLine* last = gaps_.back();
    gaps_[line->gapSlot_ - 1] = last;
    last->gapSlot_ = line->gapSlot_;
    gaps_.pop_back();
    line->gapSlot_ = 0;
}

void Derivation::setGap(DerivationLine* line, bool gap) {
    if (bool(line->gap_) == gap) return;
    line->gap_ = gap ? 1 : 0;
    if (gap) listGap(line);
    else unlistGap(line);
    if (gap && line->owner) cutRuns(line->owner);
    countGaps(line->owner, gap ? 1 : -1, 0);
}

DerivationLine* Derivation::lineNumbered(int number) const {
    for (DerivationLine* l = firstLine(); l; l = nextInDisplay(l))
        if (l->number == number) return l;
    return nullptr;
}

bool Derivation::holdsUnverified() const {
    if (!unverifiedHeld_) {
        unverifiedHeld_ = false;
        for (const DerivationLine* l = firstLine(); l && !*unverifiedHeld_; l = nextInDisplay(l))
            if (l->unverified) unverifiedHeld_ = true;
    }
    return *unverifiedHeld_;
}

// ---- primitive changes ----

TermNode* Derivation::emptyHead() { return fc_.heap.make<TermNode>(); }

DerivationLine* Derivation::makeLine(FormulaTree formula) {
    // The heap itself warns (error 22) when it runs low; the line is made all the same.
    DerivationLine* line = fc_.heap.make<DerivationLine>();
    line->number = lineCounter++;
    line->formula = formula;
    return line;
}

void Derivation::justify(DerivationLine* line, const Justification& j) {
    LineJustification& kept = line->justification;
    kept.text = j.text;
    kept.premiseRefs = j.premiseRefs;
    std::size_t count = j.refs.size();
    while (count > 0 && !j.refs[count - 1]) --count;
    LineReferences& refs = kept.refs;
    bool same = refs.count_ == count;
    for (std::size_t r = 0; same && r < count; ++r) same = refs[r] == j.refs[r];
    if (same) return;
    refs.count_ = std::uint8_t(count);
    if (count <= 1) {
        refs.one_ = j.refs[0];
        return;
    }
    DerivationLine** block = fc_.heap.makeArray<DerivationLine*>(count);
    std::copy_n(j.refs.begin(), count, block);
    refs.many_ = block;
}

void Derivation::setReachable(DerivationLine* line, bool on) {
    line->reachable_ = on ? 1 : 0;
    if (on) reach_.add(line);
    else reach_.remove(line);
}

namespace {

bool inItsList(const DerivationLine* line) {
    return line->owner && (line->prev ? line->prev->next == line : line->owner->firstChild == line);
}

bool plain(const DerivationLine* line) { return !line->gap() && !line->firstChild; }

// The last marked line of a list around the current one: while the marks
// are sure, that is the owner through which the current list is entered.
bool lastInReachAround(const DerivationLine* line, const DerivationLine* currentOwner) {
    return line->owner != currentOwner && line->reachable() && (!line->next || !line->next->reachable());
}

}  // namespace

DerivationLine* Derivation::insertBefore(DerivationLine* at, FormulaTree formula, const Justification& j) {
    assert(at != &derivationRoot && inItsList(at) && "a line goes next to a line standing in a list");
    DerivationLine* line = makeLine(formula);
    line->next = at;
    line->prev = at->prev;
    if (at->prev) at->prev->next = line;
    else at->owner->firstChild = line;
    at->prev = line;
    line->owner = at->owner;
    line->depth_ = at->depth_;
    line->linked_ = at->linked_;
    justify(line, j);
    if (at->reachable_) setReachable(line, true);
    return line;
}

DerivationLine* Derivation::insertAfter(DerivationLine* at, FormulaTree formula, const Justification& j) {
    assert(at != &derivationRoot && inItsList(at) && "a line goes next to a line standing in a list");
    // After the last line in reach of an enclosing list (the owner of the
    // subderivation the user is in, or one around it) the new line is
    // marked although lines after that owner are not in reach.
    if (lastInReachAround(at, currentOwner_)) reachUnsure_ = true;
    DerivationLine* line = makeLine(formula);
    line->prev = at;
    line->next = at->next;
    if (at->next) at->next->prev = line;
    else at->owner->lastChild = line;
    at->next = line;
    line->owner = at->owner;
    line->depth_ = at->depth_;
    line->linked_ = at->linked_;
    justify(line, j);
    if (at->reachable_) setReachable(line, true);
    return line;
}

void Derivation::unlink(DerivationLine* line) {
    forgetUnverifiedHeld();
    assert(line != &derivationRoot && inItsList(line) && "only a line standing in a list is unlinked");
    DerivationLine* owner = line->owner;
    if (line == currentOwner_ || (line->firstChild && lastInReachAround(line, currentOwner_))) reachUnsure_ = true;
    if (plain(line) && owner) cutRuns(owner);
    reach_.remove(line);
    countGaps(owner, -line->gap_, line->firstChild && line->gapBelow() ? -1 : 0);
    if (line->prev) line->prev->next = line->next;
    else if (owner) owner->firstChild = line->next;
    if (line->next) line->next->prev = line->prev;
    else if (owner) owner->lastChild = line->prev;
    if (line->linked_) markUnlinked(line);
}

// The line and everything below it leave the derivation, and the list of
// the gaps. A line is unlinked once for good (no change links it again), so
// each line is passed here at most once.
void Derivation::markUnlinked(DerivationLine* top) {
    top->linked_ = 0;
    unlistGap(top);
    for (DerivationLine* l = top->firstChild; l;) {
        l->linked_ = 0;
        unlistGap(l);
        if (l->firstChild) {
            l = l->firstChild;
            continue;
        }
        while (l != top && !l->next) l = l->owner;
        l = l == top ? nullptr : l->next;
    }
}

void Derivation::raise(DerivationLine* owner) {
    for (DerivationLine* l = owner->firstChild; l; l = l->next) {
        --l->depth_;
        if (l->firstChild) raise(l);
    }
}

void Derivation::spliceIntoOwner(DerivationLine* owner) {
    forgetUnverifiedHeld();
    assert(owner != &derivationRoot && owner->firstChild && inItsList(owner) && "a subderivation in a list");
    assert(owner != currentOwner_ && "the current subderivation is left before it is dissolved");
    DerivationLine* list = owner->owner;
    DerivationLine* first = owner->firstChild;
    DerivationLine* last = owner->lastChild;
    // With the current subderivation below the owner, the owner's list
    // holds the line that leads down to it: the lines up to that one are in
    // reach and stay so where they now stand, the lines after it are not and
    // stay out (they may rest on the goal being worked on). Otherwise the
    // lines come into the owner's place in reach or out of it, all of them.
    bool around = false;
    for (const DerivationLine* o = currentOwner_; o && !around; o = o->owner) around = o == owner;
    reach_.remove(owner);
    cutRuns(list);

    // The counts of the list: its gaps and gap-holding owners now stand in
    // it; the owner itself goes.
    int gaps = 0;
    int owners = owner->gapBelow() ? -1 : 0;
    for (DerivationLine* l = first; l; l = l->next) {
        l->owner = list;
        gaps += l->gap_;
        if (l->firstChild && l->gapBelow()) ++owners;
        if (!around) setReachable(l, owner->reachable_);
    }
    raise(owner);
    first->prev = owner->prev;
    if (owner->prev) owner->prev->next = first;
    else list->firstChild = first;
    last->next = owner->next;
    if (owner->next) owner->next->prev = last;
    else list->lastChild = last;
    owner->firstChild = owner->lastChild = nullptr;
    owner->gapsInList_ = owner->ownersWithGaps_ = 0;
    owner->linked_ = 0;
    unlistGap(owner);
    countGaps(list, gaps, owners);
}

DerivationLine* Derivation::openSubderivation(DerivationLine* owner, FormulaTree formula) {
    assert(!owner->firstChild && "a line owns at most one subderivation");
    DerivationLine* line = makeLine(formula);
    if (owner->owner) cutRuns(owner->owner);
    // The current subderivation gets its first line unmarked.
    if (owner == currentOwner_) reachUnsure_ = true;
    line->owner = owner;
    line->depth_ = owner->depth_ + 1;
    line->linked_ = owner->linked_;
    owner->firstChild = line;
    owner->lastChild = line;
    line->reachable_ = 0;
    // The new gap counts before the owner's own goes, so the owners above
    // see no change when a gap becomes the owner of a gap.
    line->gap_ = formula == &fc_.symbols.turnstileNode ? 1 : 0;
    listGap(line);
    countGaps(owner, line->gap_, 0);
    setGap(owner, false);
    return line;
}

// The marks as entering the current subderivation leaves them, computed over
// the whole derivation: every line cleared, then the current list, its owner
// and the lines before it, and so on up.
void Derivation::recomputeReachability() {
    reach_.clear();
    for (DerivationLine* l = firstLine(); l; l = nextInDisplay(l)) l->reachable_ = 0;
    bool linked = true;
    DerivationLine* l = currentOwner_->lastChild;
    while (l && l != &derivationRoot) {
        setReachable(l, true);
        DerivationLine* up = l->prev ? l->prev : l->owner;
        if (up && (l->prev ? up->next != l : up->firstChild != l)) linked = false;
        l = up;
    }
    reachUnsure_ = !linked || !l;
}

// Entering a line of the current list: the lines after it leave reach, its
// own list comes into it; nothing else changes.
void Derivation::enterReachability(DerivationLine* entered) {
    if (reachUnsure_ || entered->owner != currentOwner_ || !inItsList(entered)) {
        currentOwner_ = entered;
        recomputeReachability();
        return;
    }
    currentOwner_ = entered;
    for (DerivationLine* l = entered->next; l; l = l->next) setReachable(l, false);
    for (DerivationLine* l = entered->firstChild; l; l = l->next) setReachable(l, true);
}

bool Derivation::enterSubderivation() {
    if (!currentLine_->firstChild) return false;
    DerivationLine* entered = currentLine_;
    currentLine_ = entered->firstChild;
    enterReachability(entered);
    return true;
}

bool Derivation::leaveSubderivation() {
    if (currentOwner_ == &derivationRoot) return false;
    DerivationLine* owner = currentOwner_;
    currentLine_ = owner;
    currentOwner_ = owner->owner;
    for (DerivationLine* l = owner; l; l = l->next) setReachable(l, true);

    bool finished = true;
    for (DerivationLine* l = owner->firstChild; l; l = l->next) {
        if (l->gap_ || (l->firstChild && l->formula != &fc_.symbols.plusMarkerNode)) finished = false;
    }
    // In reach only the list itself was marked; when that is not sure, every
    // line below is cleared.
    clearSubtree(owner, reachUnsure_);
    if (finished) owner->formula = &fc_.symbols.plusMarkerNode;
    return true;
}

void Derivation::clearSubtree(DerivationLine* owner, bool deep) {
    for (DerivationLine* l = owner->firstChild; l; l = l->next) {
        setReachable(l, false);
        if (deep && l->firstChild) clearSubtree(l, deep);
    }
}

void Derivation::formulasChanged() {
    if (reachUnsure_) return;  // the next Enter files them anew
    reach_.clear();
    for (DerivationLine* l = firstLine(); l; l = nextInDisplay(l))
        if (l->reachable_) setReachable(l, true);
}

// ---- lookups by structure ----

// The lines in reach are the current list and, in each list around it, the
// lines up to its owner; a walk up meets them deepest list first and, in a
// list, last line first.

DerivationLine* Derivation::lastEqualInList(DerivationLine* from, const TermNode* target) const {
    for (DerivationLine* l = from; l; l = l->prev)
        if (treesEqual(l->formula, target)) return l;
    return nullptr;
}

DerivationLine* Derivation::equalLineAboveByWalk(const DerivationLine* gap) const {
    const TermNode* target = gap->next->formula;
    for (const DerivationLine* l = gap;;) {
        DerivationLine* up = l->prev ? l->prev : l->owner;
        if (!up || up == &derivationRoot) return nullptr;
        l = up;
        if (treesEqual(l->formula, target)) return up;
    }
}

namespace {

bool reservedNode(const SymbolTable& st, const TermNode* n) {
    return n->name == &st.turnstileName || n->name == &st.queryMarkerName || n->name == &st.bangMarkerName ||
           n->name == &st.plusMarkerName;
}

}  // namespace

DerivationLine* Derivation::equalLineAbove(const DerivationLine* gap) const {
    const DerivationLine* goal = gap->next;
    if (!goal) return nullptr;
    const TermNode* target = goal->formula;
    // The index answers for a gap directly above the goal that ends the
    // current list; owner lines change their markers in place, so a
    // target that is one is left to the walk.
    bool indexed = gap->owner == currentOwner_ && goal == currentOwner_->lastChild && fromReach(gap) &&
                   target && !reservedNode(fc_.symbols, target);
    if (!indexed) return equalLineAboveByWalk(gap);
    DerivationLine* best = nullptr;
    int tied = 0;
    const std::uint32_t hash = treeHash(target);
    for (DerivationLine* l = reach_.bucket(hash); l; l = l->filing_.next) {
        if (l->filing_.hash != hash || l == gap || l == goal || !treesEqual(l->formula, target)) continue;
        if (!best || l->depth_ > best->depth_) {
            best = l;
            tied = 0;
        } else if (l->depth_ == best->depth_) {
            ++tied;
        }
    }
    // Several in one list: the last of them before the gap, or before the
    // line of that list that leads down to it.
    if (best && tied > 0) {
        DerivationLine* from = gap->prev;
        if (best->owner != gap->owner) {
            from = currentOwner_;
            while (from->owner != best->owner) from = from->owner;
        }
        best = lastEqualInList(from, target);
    }
    assert(best == equalLineAboveByWalk(gap) && "the index of the lines in reach is out of step");
    return best;
}

// Of the lines at this depth (all in reach, so all in one list) the last in
// that list: walking on from each of them in step, every walk but the one
// from the last meets another of them, within the stretch they span.
DerivationLine* Derivation::lastInList(std::span<DerivationLine* const> lines, int depth) {
    std::array<DerivationLine*, kMaxReferences> from{}, at{};
    std::size_t n = 0;
    for (DerivationLine* l : lines)
        if (l->depth_ == depth && std::find(from.begin(), from.begin() + n, l) == from.begin() + n) from[n++] = l;
    at = from;
    const auto listed = [&](const DerivationLine* l) { return std::find(from.begin(), from.begin() + n, l) != from.begin() + n; };
    for (std::size_t left = n; left > 1;) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!at[i]) continue;
            at[i] = at[i]->next;
            if (!at[i] || !at[i]->reachable_) return from[i];
            if (listed(at[i])) {
                at[i] = nullptr;
                --left;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        if (at[i]) return from[i];
    return nullptr;
}

DerivationLine* Derivation::lineOrAxiomBeforeByWalk(const DerivationLine* from,
                                                    std::span<DerivationLine* const> lines) const {
    for (const DerivationLine* l = from; l; l = prevInDisplay(l)) {
        bool listed = std::find(lines.begin(), lines.end(), l) != lines.end();
        if (listed || l->justification.text == justification::axiom()) return const_cast<DerivationLine*>(l);
    }
    return nullptr;
}

// Lines in reach stand before the end of the current list in display order,
// the deeper list after the shallower, so the walk back meets the deepest
// and, in one list, the last of them. The axiom lines head the top level, so
// a walk that reaches one has passed every other line in reach.
DerivationLine* Derivation::lineOrAxiomBefore(const DerivationLine* from, std::span<DerivationLine* const> lines,
                                              bool axiomsOnlyAtTheHead) const {
    const DerivationLine* last = currentOwner_->lastChild;
    bool fromEnd = from->owner == currentOwner_ && (from == last || from->next == last);
    bool allInReach = !lines.empty();
    for (const DerivationLine* l : lines) allInReach = allInReach && fromReach(l) && l != from->next;
    if (!fromEnd || !allInReach || !axiomsOnlyAtTheHead) return lineOrAxiomBeforeByWalk(from, lines);
    DerivationLine* best = nullptr;
    bool tied = false;
    for (DerivationLine* l : lines) {
        if (l == from) return l;
        if (!best || l->depth_ > best->depth_) {
            best = l;
            tied = false;
        } else if (l->depth_ == best->depth_ && l != best) {
            tied = true;
        }
    }
    if (tied) best = lastInList(lines, best->depth_);
    // An axiom line chosen: the walk meets the last axiom line in reach first.
    while (best->justification.text == justification::axiom() && best->next && fromReach(best->next) &&
           best->next->justification.text == justification::axiom())
        best = best->next;
    assert(best == lineOrAxiomBeforeByWalk(from, lines) && "lines in reach out of display order");
    return best;
}

void Derivation::cutRuns(DerivationLine* owner) {
    if (runsClock_ == UINT32_MAX) restartRunsClock();
    owner->runsCutAt_ = ++runsClock_;
}

// The clock has run out: every hint is dropped and it starts again.
void Derivation::restartRunsClock() {
    derivationRoot.runsCutAt_ = 0;
    for (DerivationLine* l = firstLine(); l; l = nextInDisplay(l)) {
        l->plainRunEnd_ = l->plainRunStart_ = nullptr;
        l->plainRunStamp_ = l->runsCutAt_ = 0;
    }
    runsClock_ = 1;
}

// A run of plain lines walked in one direction, with the hints a walk
// before left: every line passed leads straight to the run's far end after it.
template <DerivationLine* DerivationLine::*Step, DerivationLine* DerivationLine::*Hint>
DerivationLine* Derivation::farEndOfRun(DerivationLine* line) const {
    const std::uint32_t cutAt = line->owner ? line->owner->runsCutAt_ : 0;
    const std::uint32_t clock = runsClock_;
    auto hint = [cutAt](DerivationLine* l) { return l->plainRunStamp_ >= cutAt && l->*Hint ? l->*Hint : l; };
    DerivationLine* end = line;
    while (end->*Step && plain(end->*Step)) end = hint(end->*Step);
    if (end == line) return end;
    for (DerivationLine* l = line->*Step; l != end;) {
        DerivationLine* h = hint(l);
        if (l->plainRunStamp_ < cutAt || !l->plainRunStamp_) {
            l->plainRunEnd_ = l->plainRunStart_ = nullptr;
            l->plainRunStamp_ = clock;
        }
        l->*Hint = end;
        l = h == l ? l->*Step : h;
    }
    return end;
}

// The hints of both directions share one stamp: a line whose stamp is older
// than the last cut of its list has neither.
DerivationLine* Derivation::endOfPlainRun(DerivationLine* line) const {
    return farEndOfRun<&DerivationLine::next, &DerivationLine::plainRunEnd_>(line);
}

DerivationLine* Derivation::startOfPlainRun(DerivationLine* line) const {
    return farEndOfRun<&DerivationLine::prev, &DerivationLine::plainRunStart_>(line);
}

namespace {

// Appends the free individual and temporary variables of a tree to the list
// ending at tail, once each by name text.
void appendFreeVariables(Heap& heap, TermNode* head, TermNode*& tail, const TermNode* n) {
    if (n->child) {
        for (const TermNode* c = n->child; c; c = c->next) appendFreeVariables(heap, head, tail, c);
        return;
    }
    NameKind k = n->name->kind;
    if (!n->free || (k != NameKind::IndivVar && k != NameKind::TempVar)) return;
    for (const TermNode* v = head->next; v; v = v->next)
        if (v->name->text == n->name->text) return;
    tail->next = copyNodeHeader(heap, n);
    tail = tail->next;
}

}  // namespace

// Every premise and assumption of the list counts, also one after a gap: a
// list may hold several gaps (a file may state several goals, with
// premises between them), and once a gap closes, what stood after it is in
// reach of the goals below.
void Derivation::collectHypothesisVars(DerivationLine* owner) {
    if (!owner->hypothesisVars_) owner->hypothesisVars_ = emptyHead();
    TermNode* head = owner->hypothesisVars_;
    head->next = nullptr;
    TermNode* tail = head;
    for (DerivationLine* l = owner->firstChild; l; l = l->next) {
        const auto& text = l->justification.text;
        bool hypothesis = text == justification::assumption() || text == justification::premise();
        if (hypothesis && l->formula) appendFreeVariables(fc_.heap, head, tail, l->formula);
    }
}

// ---- the derivation as a whole ----

void Derivation::resetDerivation() {
    unverifiedHeld_.reset();
    // Loading a logic may have released the lines already.
    reach_.forget();
    fc_.heap.release(layers_.afterRules);
    layers_.afterRules = fc_.heap.mark();
    resetRoot();
    lineCounter = 1;
    NameTable& names = fc_.symbols.names;
    names.axiomNameCount = names.ruleNameCount;
    fc_.symbols.resetCurrentNames(names.ruleNameCount);
}

void Derivation::clearDerivation() {
    unverifiedHeld_.reset();
    temporaries.clear();
    derivationRoot.formula = &fc_.symbols.queryMarkerNode;
    for (DerivationLine* l = derivationRoot.firstChild; l;) {
        DerivationLine* next = l->next;
        if (!(l->justification.text == justification::axiom())) unlink(l);
        l = next;
    }
    forgetLines();
    fc_.heap.release(layers_.afterAxioms);
    layers_.afterAxioms = fc_.heap.mark();
    if (derivationRoot.firstChild) renumberLines();
    currentLine_ = &derivationRoot;
    currentOwner_ = &derivationRoot;
    reachUnsure_ = false;
    fc_.symbols.resetCurrentNames(fc_.symbols.names.axiomNameCount);
    if (derivationRoot.firstChild) {
        currentLine_ = derivationRoot.lastChild;
        recomputeReachability();
    }
}

void Derivation::openInitialGap() {
    TermNode* turnstile = &fc_.symbols.turnstileNode;
    if (derivationRoot.firstChild) {
        currentOwner_ = &derivationRoot;
        DerivationLine* gap = insertAfter(derivationRoot.lastChild, turnstile, Justification{});
        setGap(gap, true);
        currentLine_ = gap;
        return;
    }
    lineCounter = 1;
    currentLine_ = &derivationRoot;
    openSubderivation(turnstile);
    derivationRoot.formula = &fc_.symbols.queryMarkerNode;
    enterSubderivation();
}

void Derivation::renumberLines() {
    std::uint16_t n = 1;
    for (DerivationLine* l = firstLine(); l; l = nextInDisplay(l))
        if (!l->firstChild) l->number = n++;
    for (DerivationLine* l = firstLine(); l; l = nextInDisplay(l))
        if (l->firstChild) l->number = n++;
    lineCounter = n;
}

DerivationLine* Derivation::addAxiom(FormulaTree formula) {
    Justification j;
    j.text = justification::axiom();
    if (!derivationRoot.firstChild) {
        currentLine_ = &derivationRoot;
        DerivationLine* line = openSubderivation(formula);
        justify(line, j);
        enterSubderivation();
        return line;
    }
    currentLine_ = insertAfter(derivationRoot.lastChild, formula, j);
    return currentLine_;
}

void Derivation::setUpProblem(const std::vector<FormulaTree>& premises, FormulaTree goal) {
    Justification premise;
    premise.text = justification::premise();
    for (FormulaTree p : premises) insertBefore(p, premise);
    insertAfter(goal, Justification{});
    collectHypothesisVars(&derivationRoot);
}

void Derivation::copyTo(DerivationCopy& copy) const {
    copy.root = derivationRoot;
    copy.currentLine = currentLine_;
    copy.currentOwner = currentOwner_;
    copy.lineCounter = lineCounter;
    copy.temporaries = temporaries;
    copy.rootHypothesisHead = rootHypothesisHead_;
    copy.reach = reach_;
    copy.gaps = gaps_;
    copy.reachUnsure = reachUnsure_;
    copy.unverifiedHeld = holdsUnverified();
    copy.runsClock = runsClock_;
}

void Derivation::restore(const DerivationCopy& copy) {
    unverifiedHeld_ = copy.unverifiedHeld;
    derivationRoot = copy.root;
    currentLine_ = copy.currentLine;
    currentOwner_ = copy.currentOwner;
    lineCounter = copy.lineCounter;
    temporaries = copy.temporaries;
    rootHypothesisHead_ = copy.rootHypothesisHead;
    reach_ = copy.reach;
    gaps_ = copy.gaps;
    reachUnsure_ = copy.reachUnsure;
    runsClock_ = copy.runsClock;
}

}  // namespace vtx
