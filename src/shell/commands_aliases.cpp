// The File menu's Aliases box: New and Modify open the table's editor,
// Open, Save as and Merge read and write its files (alias_files.h).
#include "shell/alias_editor.h"
#include "shell/alias_files.h"
#include "shell/command_context.h"
#include "shell/commands.h"

namespace vtx {

void aliasesNewCommand(CommandContext& c) {
    c.aliases.ClearAliases();
    if (c.session.switches.aliasView) {
        RecomputeAliasMatches(c);
        c.window.Redisplay();
    }
    AliasEditor(c).run();
}

void aliasesModifyCommand(CommandContext& c) { AliasEditor(c).run(); }
void aliasesOpenCommand(CommandContext& c) { ReadAliases(c, AliasRead::Replace); }
void aliasesSaveAsCommand(CommandContext& c) { WriteAliases(c); }
void aliasesMergeCommand(CommandContext& c) { ReadAliases(c, AliasRead::Add); }

}  // namespace vtx
