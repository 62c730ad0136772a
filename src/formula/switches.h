// The user's switches: Generalization, Auto Minimize, Filter, Unification,
// Config Auto Save, Follow Goal and the alias view. One record for the whole program:
// the engine, the printer and the menu marks read it, the Tools and View
// commands set it, and the configuration's "Preferences" fill and take it
// (engine/preferences.h).
#pragma once

namespace vtx {

struct Switches {
    bool generalizeOn = false;
    bool autoMinimize = false;
    bool filterOn = false;
    bool unificationOn = false;
    bool autoSaveConfig = false;
    bool aliasView = false;
    // After a backward rule the cursor goes into the subderivation it
    // opened, and a view switch keeps the current line.
    bool followGoal = false;

    bool operator==(const Switches&) const = default;
};

}  // namespace vtx
