// The kernel's tree (kernel/proof_tree.h) filled from what the program
// holds: the engine's derivation, or a derivation file as the reader
// staged it, read without building it into the engine. The kernel itself
// sees neither; these adapters are the only code that knows both sides.
#pragma once

#include "engine/engine.h"
#include "files/derivation_reader.h"
#include "formula/borrowed_names.h"
#include "kernel/kernel.h"

namespace vtx {

// The loaded logic's rules and axioms (the axiom lines the derivation
// starts from).
KernelLogic kernelLogicOf(const Engine& engine);

// The derivation's lines as they stand, axioms included.
ProofTree proofTreeOf(const Derivation& derivation, const SymbolTable& symbols);

// The kernel's verdict on the engine's derivation as it stands.
Verdict kernelVerdict(const Engine& engine);

// For the program's unverified mark: the lines of the derivation that do
// not check, in display order; empty when every line does.
std::vector<const DerivationLine*> linesNotChecked(const Engine& engine);

// A staged file's lines after the logic's axioms, its formulas parsed in
// the names as clearing the derivation leaves them. The names, counters
// and heap are borrowed for the life of this object and given back when
// it ends; the engine's derivation is not touched.
class StagedProofTree {
public:
    StagedProofTree(Engine& engine, const StagedDerivation& staged);
    StagedProofTree(const StagedProofTree&) = delete;
    StagedProofTree& operator=(const StagedProofTree&) = delete;

    const ProofTree& tree() const { return tree_; }

private:
    BorrowedNames borrowed_;
    ProofTree tree_;
};

}  // namespace vtx
