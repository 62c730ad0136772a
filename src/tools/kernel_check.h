// vtxcheck's use of the kernel: a tree file (no protocol) is judged by the
// kernel alone; the tree a replay leaves is judged by the kernel too, and a
// verdict that differs from the replay's is a disagreement, a failure of
// its own.
#pragma once

#include <string>
#include <vector>

namespace vtx {

class Session;
struct FileCheck;
struct StagedDerivation;

// What the kernel said of one file, in UTF-8; empty status when it did not
// run.
struct KernelSummary {
    std::string status;  // "complete", "open", "refused"
    std::vector<int> openGoals;
    int line = 0;         // refused: the first line that does not check
    int error = 0;        // its system error number, or 0
    std::string code;     // its kind ("not an instance")
    std::string message;  // what is wrong, in English
    std::vector<std::string> premises;  // the problem the tree states
    std::vector<std::string> goals;
    std::vector<std::string> derived;  // every top-level line but premises and axioms
    bool withoutProtocol = false;  // the kernel alone judged the file
};

// The staged tree of a file without protocol, read in the loaded logic.
KernelSummary kernelCheckStaged(Session& session, const StagedDerivation& staged);
// The engine's derivation as it stands.
KernelSummary kernelCheckDerivation(Session& session);

// A file without protocol: the kernel's verdict is the file's status
// (complete, open or refused), with the problem the tree states.
void judgeTreeByKernel(Session& session, const StagedDerivation& staged, FileCheck& check);
// After a replay that ended complete or open: the kernel judges the tree it
// left, and any other verdict is a disagreement; so is a tree that states
// another problem: a premise the file does not have, or a goal of the file
// that is no line of its top level. (Minimisation may drop a premise no
// line rests on.)
void crossCheckByKernel(Session& session, FileCheck& check);

// "refused at line 7: error 17 Правило вывода неприменимо (the line and …)"
std::string refusalText(const KernelSummary& k);
// The "kernel" member of --json: one object.
std::string kernelJson(const KernelSummary& k);

}  // namespace vtx
