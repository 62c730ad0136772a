// The View menu's commands: the three views, the alias view and the screen
// size.
#include "shell/commands.h"
#include "shell/program.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

void FullViewCommand(Program& p) { p.switchView(ViewStyle::Full); }
void ShortViewCommand(Program& p) { p.switchView(ViewStyle::Short); }
void GraphViewCommand(Program& p) { p.switchView(ViewStyle::Graph); }
void AliasViewCommand(Program& p) { p.toggleAliasView(); }
void Lines25Command(Program& p) { p.SetScreenSize(false); }
// A display too small for more rows stays at what it has, and says so.
void Lines43Command(Program& p) {
    p.SetScreenSize(true);
    const int rows = p.console.screen().rows();
    if (rows < 43)
        Inform(p.kit, std::string("Для 43/50 строк окно терминала мало: строк "_cp866) + std::to_string(rows));
}

}  // namespace vtx
