// Finding derivation lines by their numbers while a protocol is replayed.
// A protocol names every line by number, and a long replay would otherwise
// walk the derivation for each of them. The index remembers where each
// number was last seen and checks on every use that the line still stands
// in the derivation and still has that number (renumbering and the removal
// of lines make entries stale); where it knows nothing it walks as the
// derivation's own search does and learns every line it passes. Line
// numbers are unique in a derivation (a file that repeats one is not
// read), so the answers are those of the walks. When the line counter goes
// down (the lines were renumbered) everything learnt is forgotten at once.
#pragma once

#include <vector>

#include "engine/derivation.h"

namespace vtx {

class LineIndex {
public:
    explicit LineIndex(const Derivation& derivation) : derivation_(derivation) {}

    // The line with this number among those the current subderivation can
    // use (the reachable lines, from its last line upwards), or null.
    DerivationLine* reachable(int number);
    // The line with this number anywhere in the derivation, or null.
    DerivationLine* anywhere(int number);
    // What another index over the same derivation has learnt (a replay
    // resumed from a snapshot goes on with what the replay before knew).
    void learnFrom(const LineIndex& other) {
        lines_ = other.lines_;
        counter_ = other.counter_;
    }

private:
    DerivationLine* known(int number);
    void learn(DerivationLine* line);

    const Derivation& derivation_;
    // By number; empty until the first line is learnt. A table, not a map,
    // so that a snapshot's copy costs little.
    std::vector<DerivationLine*> lines_;
    std::uint16_t counter_ = 0;
};

}  // namespace vtx
