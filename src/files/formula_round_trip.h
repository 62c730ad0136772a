// Whether formulas, printed as derivation and recording files keep them,
// read back as what they are. A file may hold only such formulas: a
// derivation that opens must save back readable, and one that cannot be
// written so is not written at all.
#pragma once

#include <string>
#include <vector>

#include "formula/context.h"

namespace vtx {

// Prints the formulas as files keep them, then reads the texts in order as
// a file is read (the names after the axioms' made anew, the
// temporary-name counters from the file's head) and prints each again: the
// index of the first that does not read or does not print as it was
// written, or -1. Leaves the name table, the counters and the heap as they
// were.
int firstFormulaNotKept(FormulaContext& fc, const std::vector<const TermNode*>& trees, std::uint16_t tempVars,
                        std::uint16_t tempFunctions);

}  // namespace vtx
