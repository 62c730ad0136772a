// The choice of occurrences on the line panel's second row: the body with
// its candidate occurrences marked, Left and Right move between them (and
// scroll), Space toggles the current one, Enter accepts, Esc cancels.
#pragma once

#include "engine/occurrence_dialogue.h"

namespace vtx {

class CommandContext;

class OccurrenceWindow : public OccurrenceDialogue {
public:
    explicit OccurrenceWindow(CommandContext& context) : c_(context) {}
    bool chooseOccurrences(const OccurrenceChoice& choice, OccurrenceFlags& flags) override;

private:
    CommandContext& c_;
};

}  // namespace vtx
