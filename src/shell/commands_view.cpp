// The View menu's commands: the three views, the alias view and the screen
// size.
#include "shell/alias_editor.h"
#include "shell/command_context.h"
#include "shell/commands.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

void fullViewCommand(CommandContext& c) { c.switchView(ViewStyle::Full); }
void shortViewCommand(CommandContext& c) { c.switchView(ViewStyle::Short); }
void graphViewCommand(CommandContext& c) { c.switchView(ViewStyle::Graph); }
// View/Alias and Ctrl+A: switched on, the names' matches are taken from the
// table anew.
void aliasViewCommand(CommandContext& c) {
    c.session.switches.aliasView = !c.session.switches.aliasView;
    if (c.session.switches.aliasView) RecomputeAliasMatches(c);
    c.window.Redisplay();
}
void lines25Command(CommandContext& c) { c.SetScreenSize(false); }
// A display too small for more rows stays at what it has, and says so.
void lines43Command(CommandContext& c) {
    c.SetScreenSize(true);
    const int rows = c.console.screen().rows();
    if (rows < 43)
        Inform(c.kit, std::string("Для 43/50 строк окно терминала мало: строк "_cp866) + std::to_string(rows));
}

}  // namespace vtx
