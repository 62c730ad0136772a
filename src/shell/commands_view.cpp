// The View menu's commands: the three views, the alias view and the screen
// size.
#include "shell/commands.h"
#include "shell/program.h"

namespace vtx {

void FullViewCommand(Program& p) { p.switchView(ViewStyle::Full); }
void ShortViewCommand(Program& p) { p.switchView(ViewStyle::Short); }
void GraphViewCommand(Program& p) { p.switchView(ViewStyle::Graph); }
void AliasViewCommand(Program& p) { p.toggleAliasView(); }
void Lines25Command(Program& p) { p.SetScreenSize(false); }
void Lines43Command(Program& p) { p.SetScreenSize(true); }

}  // namespace vtx
