// The Aliases box: reading and writing alias files (the table and its
// editor are in alias_commands.cpp).
#include "shell/alias_commands.h"
#include "shell/commands.h"

namespace vtx {

void AliasesOpenCommand(CommandContext& c) { ReadAliases(c, AliasRead::Replace); }
void AliasesSaveAsCommand(CommandContext& c) { WriteAliases(c); }
void AliasesMergeCommand(CommandContext& c) { ReadAliases(c, AliasRead::Add); }

}  // namespace vtx
