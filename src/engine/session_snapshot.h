// The state a replay has reached, copied whole so that Undo and Redo can go
// back to it and replay only what follows instead of the whole protocol:
// the heap (lines, formulas, rules), the derivation's own bookkeeping, the
// names the work made, the recorded switches and whether the derivation was
// complete.
//
// What a replay from the start leaves alone is not part of it: the switches
// no record sets, and the logic's own names (with their aliases), which the
// reader never resets.
#pragma once

#include <utility>
#include <vector>

#include "engine/session.h"

namespace vtx {

class SessionSnapshot {
public:
    void take(const Session& session);
    // False, and nothing changed, when the heap has been laid out anew
    // since the copy was taken.
    bool restore(Session& session) const;

private:
    Heap::Image heap_;
    DerivationCopy derivation_;
    HeapLayers layers_;
    NameTable names_;
    std::uint16_t tempVarCounter_ = 0;
    std::uint16_t tempFunctionCounter_ = 0;
    std::vector<std::pair<NameText, NameEntry*>> tempNameCache_;
    std::array<TermNode, 6> markerNodes_{};
    std::array<NameEntry, 4> markerNames_{};
    BindingTable bindings_;
    EquationTable equations_;
    bool generalizeOn_ = false;
    bool autoMinimize_ = false;
    bool derivationComplete_ = false;
};

}  // namespace vtx
