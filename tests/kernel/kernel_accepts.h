// For every test that builds derivations with the engine: the kernel's
// verdict on the derivation as it stands must be the engine's own —
// complete when no gap is left, open otherwise — with no line refused.
// Shared by the scripted problems, the random walks, the soak test and the
// fuzz harnesses.
#pragma once

#include <string>

#include "files/kernel_tree.h"

namespace vtx::test {

// Empty when the kernel agrees, else what it said, line by line.
inline std::string kernelDisagreement(const Engine& engine) {
    Verdict v = checkProofTree(kernelLogicOf(engine), proofTreeOf(engine.derivation, engine.fc.symbols));
    Verdict::Status expected = engine.derivation.hasGap() ? Verdict::Status::Open : Verdict::Status::Complete;
    if (v.status() == expected) return {};
    std::string out = "the kernel says " + std::string(verdictName(v.status())) + ", the engine " +
                      std::string(verdictName(expected));
    for (const KernelFault& f : v.faults()) out += "\n  " + f.describe();
    return out;
}

}  // namespace vtx::test
