// A derivation the search has found, as the steps a person would take at
// the goal it was found for: rule applications whose premises are named by
// their formulas (whichever line in reach shows that formula), whose
// values are texts as typed at the prompts, and whose occurrence choices
// are flags; then, for a backward step, the plans of the subderivations it
// opens. Texts are code page 866, as files keep them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/protocol.h"

namespace vtx {

// One answer the rule asked for, in the order it asked.
struct StepAnswer {
    std::uint8_t kind = 0;  // the category asked for (bindingKind)
    std::string value;
};

struct PlanStep {
    int slot = 0;
    std::vector<std::string> premises;
    std::vector<StepAnswer> answers;
    std::vector<OccurrenceFlags> occurrences;
    // For a global substitution: the values of its temporary variables.
    std::map<std::string, std::string> substitution;
    // The temporary variables the step made, in the order the engine made
    // them (under the names the search's own session gave them).
    std::vector<std::string> temporaries;
    // Formulas the step relies on without taking them as premises (the
    // line a global substitution makes a goal equal to).
    std::vector<std::string> uses;
    // The formulas a forward step wrote that were not in reach before.
    std::vector<std::string> results;
};

struct PlanNode;

// A subderivation of a backward step: closed when it was made (its goal
// stood in reach, or among its assumptions), or proved by its own plan.
// Of alternatives only the one proved has a plan.
struct PlanChild {
    int group = 0;  // 0-based among the subderivations the step opened
    std::unique_ptr<PlanNode> plan;
};

struct PlanNode {
    // Forward steps first; when the last of them wrote the goal, that is all.
    std::vector<PlanStep> forward;
    bool backward = false;
    PlanStep last;  // the backward step, when there is one
    std::vector<PlanChild> children;
    // The goals of the backward step's subderivations that closed as they
    // were made: a line in reach already showed them.
    std::vector<std::string> closedGoals;

    // The steps of the whole plan: what a derivation of it costs in
    // applications.
    int steps() const;
    std::unique_ptr<PlanNode> clone() const;
};

// Leaves out the forward steps whose lines no later step of the plan
// takes as a premise (saturation writes more than a proof needs).
void prunePlan(PlanNode& plan);

}  // namespace vtx
