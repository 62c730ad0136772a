#include "engine/minimisation.h"

namespace vtx {

namespace {

bool isText(const DerivationLine* l, std::string_view text) { return l->justification.text == text; }

// The last line below the owner in display order.
DerivationLine* lastBelow(DerivationLine* owner) {
    DerivationLine* l = owner->lastChild;
    while (l && l->lastChild) l = l->lastChild;
    return l;
}

bool inUnfinishedList(const DerivationLine* l, const SymbolTable& st) {
    const TermNode* marker = l->owner->formula;
    return marker == &st.queryMarkerNode || marker == &st.bangMarkerNode;
}

}  // namespace

void minimiseSubderivation(Derivation& d, const SymbolTable& st, DerivationLine* owner, bool keepCurrent) {
    if (!owner->firstChild) return;
    DerivationLine* last = lastBelow(owner);
    // The lines below the owner in display order end after `last`.
    auto below = [&](auto visit) {
        for (DerivationLine* l = owner->firstChild;; l = d.nextInDisplay(l)) {
            DerivationLine* next = l == last ? nullptr : d.nextInDisplay(l);
            visit(l);
            if (!next) return;
        }
    };

    below([&](DerivationLine* l) {
        l->needed = l->ownsSubderivation() || isText(l, justification::assumption()) ||
                    isText(l, justification::axiom()) || inUnfinishedList(l, st);
    });
    owner->lastChild->needed = 1;

    // References point upwards in display order, so one walk back passes
    // every need on.
    for (DerivationLine* l = last;; l = d.prevInDisplay(l)) {
        if (l->needed) {
            for (DerivationLine* r : l->justification.refs) {
                if (!r) break;
                (r->ownsSubderivation() ? r->lastChild : r)->needed = 1;
            }
        }
        if (l == owner->firstChild) break;
    }

    std::vector<DerivationLine*> unneeded;
    below([&](DerivationLine* l) {
        if (!l->needed) unneeded.push_back(l);
    });
    for (DerivationLine* l : unneeded) d.unlink(l);

    if (keepCurrent && d.isLinked(d.currentLine())) return;
    DerivationLine* at = owner == &d.derivationRoot ? d.firstLine() : owner;
    d.setCurrent(at ? at : &d.derivationRoot);
}

bool dissolveSubderivation(Derivation& d, DerivationLine* owner) {
    if (owner == &d.derivationRoot || !owner->firstChild) return false;
    const DerivationLine* first = owner->firstChild;
    if (isText(first, justification::assumption()) || isText(first, justification::premise())) return false;
    const DerivationLine* last = owner->lastChild;
    if (last->gap() || (last->prev && last->prev->gap())) return false;

    if (owner == d.currentOwner()) d.leaveSubderivation();
    DerivationLine* firstLine = owner->firstChild;
    DerivationLine* lastLine = owner->lastChild;
    d.spliceIntoOwner(owner);
    for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l))
        d.rejustify(l, [&](Justification& j) {
            for (DerivationLine*& r : j.refs)
                if (r == owner) r = lastLine;
        });
    if (d.currentLine() == owner) d.setCurrent(firstLine);
    return true;
}

void minimiseDerivation(Derivation& d, const SymbolTable& st) {
    // The top level becomes the current list before lines move between
    // lists: a subderivation left current while the ones around it dissolve
    // would see lines that came up beside it, its owner's conclusion too.
    while (d.leaveSubderivation()) {
    }
    minimiseSubderivation(d, st, &d.derivationRoot);
    for (DerivationLine* l = d.firstLine(); l;) {
        if (l->ownsSubderivation()) {
            DerivationLine* first = l->firstChild;
            dissolveSubderivation(d, l);
            l = first;
        } else {
            l = d.nextInDisplay(l);
        }
    }
}

void minimiseCurrentSubderivation(Derivation& d, const SymbolTable& st) {
    minimiseSubderivation(d, st, d.currentOwner(), true);
    dissolveSubderivation(d, d.currentOwner());
}

}  // namespace vtx
