// The shell's side of printing: the printer-type list (command 60) and the
// print run with its questions on the screen.
#pragma once

#include <string>
#include <vector>

namespace vtx {

class CommandContext;

// The list " Выберите тип принтера " of the configured printer drivers;
// Enter or Tab makes the highlighted entry the one in use (and Save Config
// keeps it), any other exit keeps the old one. A configuration without
// drivers gets "Нет драйвера принтера" instead of an empty list.
void choosePrinterCommand(CommandContext& context);

// Prints the derivation rows through the driver of the configuration and
// the printer device (VERITRAX_PRN or the host's raw print queue).
void printDerivationRows(CommandContext& context, const std::vector<std::string>& rows);

// File/Print: the derivation's rows as the plain walk gives them (number,
// nesting bars, formula, justification), printed.
void printCommand(CommandContext& context);

}  // namespace vtx
