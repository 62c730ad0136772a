// Random derivations built with the primitives of Derivation, for tests that
// compare what an index or a jump by structure finds with a plain walk: lines
// put anywhere after the axioms, gaps set and cleared, subderivations opened,
// entered and left, lines unlinked (the current subderivation and the ones
// around it too). Formulas come from a pool of four, so equal formulas are
// common. The `reachable` marks are also kept by a model of how the
// primitives set them: enter clears every line and marks the current list and
// the lines above it, leave marks its owner's list and clears below it, a new
// line copies its neighbour.
#pragma once

#include <random>
#include <unordered_map>
#include <vector>

#include "engine/derivation.h"
#include "formula/example_logic.h"

namespace vtx::testing {

struct RandomDerivation : ExampleLogic {
    HeapLayers layers;
    Derivation d{fc, layers};
    std::mt19937 random;
    std::vector<FormulaTree> pool;
    std::vector<DerivationLine*> made;  // every line, linked or not
    std::unordered_map<const DerivationLine*, bool> marks;

    explicit RandomDerivation(unsigned seed) : random(seed) {
        layers.afterNameTable = heap.mark();
        layers.afterRules = heap.mark();
        d.resetDerivation();
        for (const char* a : {"A ⊃ A", "P x"}) d.addAxiom(parse(a));
        NameTable& t = fc.symbols.names;
        t.axiomNameCount = t.currentNameCount;
        layers.afterAxioms = heap.mark();
        d.clearDerivation();
        d.openInitialGap();
        for (const char* f : {"P x", "P y", "P x & P y", "P x"}) pool.push_back(parse(f));
        d.setUpProblem({pool[0], pool[2]}, pool[1]);
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) made.push_back(l);
        for (DerivationLine* l : made) marks[l] = l->reachable();
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::vector<DerivationLine*> linked() const {
        std::vector<DerivationLine*> lines;
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) lines.push_back(l);
        return lines;
    }

    FormulaTree anyFormula() { return below(8) == 0 ? &fc.symbols.turnstileNode : pool[std::size_t(below(4))]; }

    void record(DerivationLine* line, bool mark) {
        made.push_back(line);
        marks[line] = mark;
    }

    // The marks as entering computes them over the whole derivation.
    void modelEnter() {
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) marks[l] = false;
        for (DerivationLine* l = d.currentOwner()->lastChild; l && l != &d.derivationRoot; l = l->prev ? l->prev : l->owner)
            marks[l] = true;
    }

    void modelClearBelow(const DerivationLine* owner) {
        for (DerivationLine* l = owner->firstChild; l; l = l->next) {
            marks[l] = false;
            modelClearBelow(l);
        }
    }

    // One random change.
    void step() {
        std::vector<DerivationLine*> lines = linked();
        if (lines.empty()) return;
        DerivationLine* at = lines[std::size_t(below(int(lines.size())))];
        bool axiom = at->justification.text == justification::axiom();
        switch (below(10)) {
            case 0:
            case 1:
                if (axiom) break;
                record(d.insertBefore(at, anyFormula(), Justification{}), at->reachable());
                break;
            case 2:
            case 3:
                // The axiom lines stay together at the head of the top level.
                if (axiom && at->next && at->next->justification.text == justification::axiom()) break;
                record(d.insertAfter(at, anyFormula(), Justification{}), at->reachable());
                break;
            case 4:
                if (!at->firstChild) record(d.openSubderivation(at, anyFormula()), false);
                break;
            case 5:
                if (!axiom) d.setGap(at, below(2) == 0);
                break;
            case 6:
                // Rarely the current subderivation or one around it.
                if (below(6) == 0 && d.currentOwner() != &d.derivationRoot && d.isLinked(d.currentOwner())) at = d.currentOwner();
                if (!axiom && below(2) == 0) d.unlink(at);
                break;
            case 7:
            case 8: {
                // Mostly a line of the current list.
                std::vector<DerivationLine*> owners;
                for (DerivationLine* l : lines)
                    if (l->firstChild && (below(3) == 0 || l->owner == d.currentOwner())) owners.push_back(l);
                if (owners.empty()) break;
                d.setCurrent(owners[std::size_t(below(int(owners.size())))]);
                d.enterSubderivation();
                modelEnter();
                break;
            }
            case 9: {
                DerivationLine* owner = d.currentOwner();
                if (owner == &d.derivationRoot) break;
                for (DerivationLine* l = owner; l; l = l->next) marks[l] = true;
                modelClearBelow(owner);
                d.leaveSubderivation();
                break;
            }
        }
    }
};

}  // namespace vtx::testing
