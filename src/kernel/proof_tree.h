// The kernel's own picture of a derivation: what a finished or unfinished
// derivation tree says, line by line, and nothing of how it was built.
//
//   ProofTree  := the top-level list of ProofLines (the axioms first)
//   ProofLine  := Formula  formula, justification text, references
//               | Gap      the turnstile line above an open goal
//               | Owner    a marker ("-->?", "-->!", "-->+") and its
//                          subderivation, a list of ProofLines of its own
//
// References are line numbers, as the derivation file holds them; the
// kernel resolves them and decides for itself which lines are in reach.
// Formula trees are the formula layer's and are only read. Adapters fill a
// tree from a derivation file or from the engine's derivation; the kernel
// never sees either.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "formula/term.h"
#include "logic/rules.h"

namespace vtx {

inline constexpr int kProofReferences = 9;

struct ProofLine {
    enum class Form : std::uint8_t { Formula, Gap, Owner };
    enum class Mark : std::uint8_t { None, Open, Alternative, Finished };  // "-->?", "-->!", "-->+"

    Form form = Form::Formula;
    Mark mark = Mark::None;  // owners only
    int number = 0;
    const TermNode* formula = nullptr;  // formula lines only
    std::string justification;          // "premise", "assumption", "axiom", "equ", a rule's anal, or empty
    std::array<int, kProofReferences> refs{};  // line numbers; the first 0 ends the list
    std::vector<ProofLine> children;           // owners only: the subderivation
};

struct ProofTree {
    std::vector<ProofLine> lines;
};

// What the kernel checks a tree against: the logic's compiled rules and
// its axioms, both as the logic file made them.
struct KernelLogic {
    const RuleTable* rules = nullptr;
    std::vector<const TermNode*> axioms;
};

}  // namespace vtx
