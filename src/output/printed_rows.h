// The derivation rows as the 9-pin printer puts them on its paper, 80
// columns wide (a logical sign takes one column, printed as one
// user-defined character): the number, the bars of the nesting and the
// formula as the plain rows have them, the justifications in one column
// for the whole derivation, and a row too long for the paper continued on
// the next lines under its formula column (the bars repeated) and under the
// justification column, broken after a blank where one is near.
#pragma once

#include <string>
#include <vector>

#include "output/derivation_walk.h"

namespace vtx {

inline constexpr int kPaperColumns = 80;

// The lines of the print text file for the rows, none longer than
// `columns` (code page 866 with symbols, as the plain rows).
std::vector<std::string> printedLines(const std::vector<WalkRow>& rows, int columns = kPaperColumns);

}  // namespace vtx
