// The Help menu: the contents, help on help, the about box.
#include "shell/command_context.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "tui/message_box.h"

namespace vtx {

void contentsCommand(CommandContext& c) { c.showHelpTopic(menu::Contents); }
void helpOnHelpCommand(CommandContext& c) { c.showHelpTopic(menu::HelpOnHelp); }
void aboutCommand(CommandContext& c) { ShowAbout(c.kit); }

}  // namespace vtx
