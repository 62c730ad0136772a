/*
 * Converts derivations into the kernel's proof tree, either from the engine's linked lines or from
 * the flat groups of a staged file. Both conversions keep a stack of open child lists and append
 * each line to the deepest one. kernelVerdict and linesNotChecked run the kernel on the engine's
 * derivation, while StagedProofTree only supplies a tree for checking.
 */
#include "files/kernel_tree.h"

#include <unordered_set>

#include "formula/parser.h"

namespace vtx {

namespace {

// The marker is recognised by its address in the symbol table, not by its text; any other node
// counts as Alternative.
ProofLine::Mark markOf(const TermNode* marker, const SymbolTable& symbols) {
    if (marker == &symbols.plusMarkerNode) return ProofLine::Mark::Finished;
    if (marker == &symbols.queryMarkerNode) return ProofLine::Mark::Open;
    return ProofLine::Mark::Alternative;
}

// An owner gets a mark and a gap line only its form, so p.formula is set for ordinary lines alone.
// It points to the derivation's own tree, which must outlive the result.
ProofLine lineOf(const DerivationLine* l, const SymbolTable& symbols) {
    ProofLine p;
    p.number = l->number;
    p.justification = std::string(l->justification.text.view());
    for (int r = 0; r < kMaxReferences; ++r) {
        const DerivationLine* ref = l->justification.refs[std::size_t(r)];
        p.refs[std::size_t(r)] = ref ? ref->number : 0;
    }
    if (l->ownsSubderivation()) {
        p.form = ProofLine::Form::Owner;
        p.mark = markOf(l->formula, symbols);
    } else if (l->gap()) {
        p.form = ProofLine::Form::Gap;
    } else {
        p.formula = l->formula;
    }
    return p;
}

ProofLine::Mark markOf(std::string_view text) {
    if (text == "-->+") return ProofLine::Mark::Finished;
    if (text == "-->?") return ProofLine::Mark::Open;
    return ProofLine::Mark::Alternative;
}

}  // namespace

// Following next alone visits just the top list. The result points to the engine's rules and
// formulas, so the engine must outlive it.
KernelLogic kernelLogicOf(const Engine& engine) {
    KernelLogic logic;
    logic.rules = &engine.rules;
    for (const DerivationLine* l = engine.derivation.firstLine(); l; l = l->next)
        if (l->justification.text.view() == justification::axiom()) logic.axioms.push_back(l->formula);
    return logic;
}

ProofTree proofTreeOf(const Derivation& derivation, const SymbolTable& symbols) {
    // In display order, one open list per depth; only the deepest grows,
    // so the lists below it stay where they are.
    ProofTree tree;
    std::vector<std::vector<ProofLine>*> lists{&tree.lines};
    for (const DerivationLine* l = derivation.firstLine(); l; l = derivation.nextInDisplay(l)) {
        // Top-level lines must have depth 1, as the stack starts with one list. After an owner at
        // depth 1 it holds two, which suits a child at depth 2; a following line at depth 1 cuts
        // it back to one.
        lists.resize(std::size_t(l->depth()));
        ProofLine& p = lists.back()->emplace_back(lineOf(l, symbols));
        if (p.form == ProofLine::Form::Owner) lists.push_back(&p.children);
    }
    return tree;
}

Verdict kernelVerdict(const Engine& engine) {
    return checkProofTree(kernelLogicOf(engine), proofTreeOf(engine.derivation, engine.fc.symbols));
}

// Faults are matched to lines by number, so a line with several faults is listed once.
std::vector<const DerivationLine*> linesNotChecked(const Engine& engine) {
    Verdict v = kernelVerdict(engine);
    std::unordered_set<int> refused;
    for (const KernelFault& f : v.faults()) refused.insert(f.line);
    std::vector<const DerivationLine*> out;
    const Derivation& d = engine.derivation;
    for (const DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l))
        if (refused.count(l->number)) out.push_back(l);
    return out;
}

// The names are borrowed before the counters change, so the old values can be given back. The
// parsed formulas live in the borrowed heap, so tree() must not be used after this object ends.
StagedProofTree::StagedProofTree(Engine& engine, const StagedDerivation& staged)
    : borrowed_(engine.fc) {
    FormulaContext& fc = engine.fc;
    for (const DerivationLine* l = engine.derivation.firstLine(); l; l = l->next) {
        if (l->justification.text.view() != justification::axiom()) continue;
        ProofLine& p = tree_.lines.emplace_back();
        p.number = l->number;
        p.justification = std::string(justification::axiom());
        p.formula = l->formula;
    }
    std::uint16_t region = fc.symbols.names.axiomNameCount;
    fc.symbols.tempVarCounter = staged.tempVarCounter;
    fc.symbols.tempFunctionCounter = staged.tempFunctionCounter;
    // Group kind 1 opens a subderivation for the groups after it; kind 2
    // ends the list it stands in.
    std::vector<std::vector<ProofLine>*> lists{&tree_.lines};
    for (const StagedGroup& g : staged.groups) {
        ProofLine& p = lists.back()->emplace_back();
        p.number = g.number;
        p.justification = g.justification;
        for (int r = 0; r < kMaxReferences; ++r) p.refs[std::size_t(r)] = g.refs[std::size_t(r)];
        if (g.kind == 1) {
            p.form = ProofLine::Form::Owner;
            p.mark = markOf(g.formula);
            lists.push_back(&p.children);
            continue;
        }
        if (g.gap) {
            p.form = ProofLine::Form::Gap;
        } else {
            p.formula = parseFormula(fc, g.formula, region, true, SyntacticCategory::Formula).value;
        }
        // For kinds 1, 0, 2, 2 the first 2 closes the child list and the second stays at the top,
        // which is never popped. Popping also drops the pointer into the parent's list before that
        // list can grow and move its lines.
        if (g.kind == 2 && lists.size() > 1) lists.pop_back();
    }
}

}  // namespace vtx
