#include "shell/kernel_marks.h"

#include <unordered_set>

#include "files/kernel_tree.h"

namespace vtx {

void markLinesByKernel(Engine& engine) {
    const std::vector<const DerivationLine*> refused = linesNotChecked(engine);
    const std::unordered_set<const DerivationLine*> notChecked(refused.begin(), refused.end());
    Derivation& d = engine.derivation;
    for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) l->unverified = notChecked.count(l) ? 1 : 0;
    d.unverifiedMarksChanged();
}

int kernelObjection(const Engine& engine) {
    const Verdict v = kernelVerdict(engine);
    if (v.status() == Verdict::Status::Complete) return 0;
    return v.firstFault() ? v.firstFault()->line : -1;
}

}  // namespace vtx
