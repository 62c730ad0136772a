// Getting to an open goal: the next or the previous gap line in display
// order from a line, coming round at either end, and the leave and enter
// commands that make a gap's subderivation the current one. The moves go
// through the session's commands, so the protocol records them as it
// records the keys Del and Ins, and a replay makes them again.
#pragma once

#include "engine/session.h"

namespace vtx {

// The gap of the open goal after (forward) or before `from` in display
// order, coming round at the end; null when there is no other. A gap line
// or a goal line (the line below a gap) is at that gap, which does not count.
DerivationLine* openGoalFrom(const Derivation& d, const DerivationLine* from, bool forward);

// Leaves and enters subderivations until the gap's list is the current
// one; false when a move was refused (the moves made so far stay).
bool goToGap(Session& session, DerivationLine* gap);

// The first gap, in display order, below one of the lines a backward
// rule has just made in the current subderivation: its former gap line,
// which became the last owner line, or a line numbered from `firstNewNumber`
// on. Null when every subderivation it opened is closed already.
DerivationLine* gapOpenedBy(const Derivation& d, const DerivationLine* formerGap, int firstNewNumber);

}  // namespace vtx
