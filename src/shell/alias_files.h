// The alias table's files: read for Aliases/Open and Aliases/Merge and at
// start-up from the file the configuration names ("Aliases"), written for
// Aliases/Save as and when Quit finds the table not saved. The Aliases box's
// commands are in commands_aliases.cpp, the editor in alias_editor.h.
#pragma once

namespace vtx {

class CommandContext;

enum class AliasRead { Replace, Add };

// Aliases/Open (Replace) and Aliases/Merge (Add): a file asked for with the
// mask "*.ali" in the logic folder; it becomes the configuration's alias file.
void ReadAliases(CommandContext& context, AliasRead mode);
// Aliases/Save as: the table into the section "List of Aliases" of a file
// asked for (the configuration's alias file is offered); false when
// cancelled or not written (the user is told).
bool WriteAliases(CommandContext& context);
// Start-up: the table read from the configuration's alias file, without a
// prompt; the table counts as saved.
void loadStartupAliases(CommandContext& context);
// Quit: while the table is not saved, asks whether to save it.
void askSaveAliases(CommandContext& context);

}  // namespace vtx
