/*
 * Counts, copies and prunes plan trees by recursion through the children; a child without a plan
 * adds no steps and stays without one in a copy. Pruning gathers the formulas still needed while
 * going from the end of a plan to its start.
 */
#include "search/proof_plan.h"

#include <algorithm>

namespace vtx {

int PlanNode::steps() const {
    int n = int(forward.size()) + (backward ? 1 : 0);
    for (const PlanChild& c : children)
        if (c.plan) n += c.plan->steps();
    return n;
}

std::unique_ptr<PlanNode> PlanNode::clone() const {
    auto copy = std::make_unique<PlanNode>();
    copy->forward = forward;
    copy->backward = backward;
    copy->last = last;
    copy->closedGoals = closedGoals;
    for (const PlanChild& c : children) copy->children.push_back(PlanChild{c.group, c.plan ? c.plan->clone() : nullptr});
    return copy;
}

namespace {

// Prunes the node and returns the formulas its steps take from above it
// (and from its own forward steps).
std::set<std::string> prune(PlanNode& node) {
    std::set<std::string> needed;
    auto need = [&](const PlanStep& step) {
        needed.insert(step.premises.begin(), step.premises.end());
        needed.insert(step.uses.begin(), step.uses.end());
    };
    if (node.backward) {
        need(node.last);
        // These need not be premises of any step, so without this the forward step that wrote such
        // a line could be dropped.
        needed.insert(node.closedGoals.begin(), node.closedGoals.end());
        for (PlanChild& c : node.children)
            if (c.plan) {
                std::set<std::string> below = prune(*c.plan);
                needed.insert(below.begin(), below.end());
            }
    }
    std::vector<PlanStep> kept;
    // Last to first, so that a kept step's premises count as needed before the steps that wrote
    // them are judged: if B is needed, the step from A to B stays, and then the one that wrote A.
    for (std::size_t i = node.forward.size(); i-- > 0;) {
        PlanStep& step = node.forward[i];
        // A step that finished the derivation may list no results, so its position keeps it.
        bool closesGoal = !node.backward && i + 1 == node.forward.size();
        bool used = std::any_of(step.results.begin(), step.results.end(),
                                [&](const std::string& r) { return needed.count(r) > 0; });
        // A global substitution changes the lines after it: always kept.
        if (!closesGoal && !used && step.substitution.empty()) continue;
        need(step);
        kept.push_back(std::move(step));
    }
    std::reverse(kept.begin(), kept.end());
    node.forward = std::move(kept);
    return needed;
}

}  // namespace

void prunePlan(PlanNode& plan) { prune(plan); }

}  // namespace vtx
