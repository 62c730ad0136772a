// Carrying out a found plan in a session, at the goal of its current
// subderivation, as a person would: each step applied through the
// session's own command with the plan's premises (the lines in reach that
// show those formulas), values and occurrence choices, each subderivation
// entered and left again. Everything goes through the engine and into the
// session's protocol.
#pragma once

#include "engine/session.h"
#include "search/proof_plan.h"

namespace vtx {

// False as soon as a step is not accepted; the steps before it stay.
bool applyPlan(Session& session, const PlanNode& plan);

}  // namespace vtx
