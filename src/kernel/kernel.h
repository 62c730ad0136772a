// The independent checker of derivation trees: the code a "complete"
// verdict rests on. It reads a finished or unfinished tree (ProofTree) and
// checks every line against the loaded logic's rules and axioms:
//
// - references name lines of the tree in reach of the citing line (above
//   it in its own list, or above one of the owners it lies under);
// - premises stand at the top level, assumptions in subderivations,
//   axioms are the logic's, "equ" cites an equal formula;
// - every other line is an instance of a rule whose label it carries,
//   together with its cited lines and subderivations (their assumptions
//   and goals), its strong variables free in no hypothesis in scope and
//   its non-free pairs kept;
// - a gap stands above its goal; an owner's marker says
//   whether its subderivation is finished, and one line of its list rests
//   on it.
//
// It shares no code with the engine that builds derivations: it uses the
// formula layer's trees and comparison and the compiled rule texts, and
// nothing else. A temporary name in a line is a constant (a closed term not
// yet chosen).
#pragma once

#include "kernel/proof_tree.h"
#include "kernel/verdict.h"

namespace vtx {

// Complete (no gap, every line checks), open (gaps, every line checks) or
// refused with every line that does not check.
Verdict checkProofTree(const KernelLogic& logic, const ProofTree& tree);

}  // namespace vtx
