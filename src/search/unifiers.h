// Values for temporary variables that let a forward rule of two premises
// take two lines in reach, or a backward rule of one premise take a line
// at the goal, that it cannot take as they stand: the first premise (or
// the goal) matched as the engine matches it, the other premise, with what
// that bound put in, unified with a line by the formula language's own
// unification (the one global substitution uses for goals). The search then has a global substitution put the values in
// and the engine apply the rule as usual; whether the values are allowed
// (their age, capture) the engine decides when it substitutes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/session.h"

namespace vtx {

using TemporaryValues = std::map<std::string, std::string>;  // temporary variable -> term, as texts

// The distinct sets of values found for the rule in the session's
// current subderivation, at most `limit`.
std::vector<TemporaryValues> premiseUnifiers(Session& session, const InferenceRule& rule, std::size_t limit);

}  // namespace vtx
