// The commands of the alias table: the Aliases box of the File menu (New,
// Modify, Open, Save as, Merge), the table read at start-up from the file
// the configuration names ("Aliases"), the question at Quit while the table
// is not saved, and the alias view switched by View/Alias and Ctrl+A.
#pragma once

namespace vtx {

class CommandContext;

enum class AliasRead { Replace, Add };

// Aliases/New: an empty table, then the editor.
void AliasesNew(CommandContext& context);
// Aliases/Modify.
void AliasesModify(CommandContext& context);
// Aliases/Open (Replace) and Aliases/Merge (Add): a file asked for with the
// mask "*.ali" in the logic folder; it becomes the configuration's alias file.
void ReadAliases(CommandContext& context, AliasRead mode);
// Aliases/Save as: the table into the section "List of Aliases" of a file
// asked for (the configuration's alias file is offered); false when
// cancelled or not written (the user is told).
bool WriteAliases(CommandContext& context);
// Start-up: the table read from the configuration's alias file, without a
// prompt; the table counts as saved.
void LoadStartupAliases(CommandContext& context);
// Quit: while the table is not saved, asks whether to save it.
void AskSaveAliases(CommandContext& context);
// View/Alias and Ctrl+A: the alias view on or off; switched on, the names'
// matches are taken from the table anew.
void ToggleAliasView(CommandContext& context);

}  // namespace vtx
