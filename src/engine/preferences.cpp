#include "engine/preferences.h"

#include <utility>

namespace vtx {

namespace {

// Each switch with its key of the "Preferences" section; the alias view
// has none.
constexpr std::pair<bool Switches::*, bool Configuration::*> kSaved[] = {
    {&Switches::generalizeOn, &Configuration::generalizeOn},
    {&Switches::autoMinimize, &Configuration::autoMinimize},
    {&Switches::filterOn, &Configuration::filterOn},
    {&Switches::unificationOn, &Configuration::unificationOn},
    {&Switches::autoSaveConfig, &Configuration::autoSaveConfig},
    {&Switches::followGoal, &Configuration::followGoal},
};

}  // namespace

Switches switchesOf(const Configuration& config) {
    Switches s;
    for (auto [own, saved] : kSaved) s.*own = config.*saved;
    return s;
}

Configuration withPreferences(Configuration config, const Switches& s, int viewStyle) {
    config.viewStyle = viewStyle;
    for (auto [own, saved] : kSaved) config.*saved = s.*own;
    return config;
}

}  // namespace vtx
