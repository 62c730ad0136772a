// File/Export: the derivation as a LaTeX tabular into a file asked for
// (the configuration's "Print File" is offered and keeps the name taken).
#pragma once

namespace vtx {

class CommandContext;

void exportCommand(CommandContext& context);

}  // namespace vtx
