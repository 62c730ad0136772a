// The protocol as the rest of the program sees it: one interface that every
// command the protocol records reports to, that switches recording on and
// off, and that the main loop asks for the next replay step. The files
// layer implements it (recording file, replay of its records); this base
// records nothing and has nothing to replay, so a program or a test without
// a protocol runs the same commands.
//
// Each command reports whether or not recording is on: the protocol decides
// what it writes, and counts steps even while it writes nothing where that
// is its rule.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "formula/bindings.h"

namespace vtx {

// The occurrence flags of a rule with a chosen local substitution: flag k
// (from 0) is set when occurrence k + 1 was replaced.
inline constexpr int kOccurrenceFlags = 64;
using OccurrenceFlags = std::array<bool, kOccurrenceFlags>;

// A successful rule application, as the protocol is told of it.
struct AppliedRule {
    int slot = 0;
    // The numbers of the lines used for the premises, in premise order.
    std::vector<int> premiseLines;
    // The substitution entries this application made, in table order (the
    // name, the category it was asked for as bindingKind, the value).
    std::span<const Binding> entries;
    // For a rule of kind ForwardMarked or BackwardMarked, the flags of its
    // occurrence choices in the order they were made; empty otherwise.
    std::span<const OccurrenceFlags> occurrences;
};

class Protocol {
public:
    virtual ~Protocol() = default;

    // ---- recording ----
    virtual bool recording() const { return false; }
    virtual void StartRecording() {}
    virtual void StopRecording() {}

    virtual void ruleApplied(const AppliedRule&) {}
    // The subderivation of the owner line with this number was entered.
    virtual void subderivationEntered(int /*ownerNumber*/) {}
    virtual void subderivationLeft() {}
    virtual void renumbered() {}
    virtual void minimised() {}
    virtual void generalizationSwitched(bool /*on*/) {}
    virtual void autoMinimizeSwitched(bool /*on*/) {}
    // A checkpoint with its label (Tools/Remark).
    virtual void checkpoint(std::string_view /*label*/) {}
    // The commands between these two are one step, which one Undo takes
    // back as a whole: a derivation the proof search found, carried out.
    virtual void groupBegan() {}
    virtual void groupEnded() {}

    // ---- replay, driven by the main loop ----
    // Runs the next replay step; false when the replay must stop.
    virtual bool ReplayStep() { return false; }
    virtual void StopReplay() {}
};

}  // namespace vtx
