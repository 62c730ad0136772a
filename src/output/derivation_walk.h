// The walk over a derivation that both the LaTeX export and the print run
// make: one row per line in display order (owner lines give none), with the
// line's number, its depth (the owner lines around it), its formula as the
// printer writes it and its justification with the references, and a
// separator row, bars only, between two subderivations that follow each
// other in one list.
//
// The export writes the rows as TeX (output/latex_export.h), the print run
// lays them out on the printer's paper (output/printed_rows.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/derivation.h"

namespace vtx {

struct WalkRow {
    bool separator = false;  // bars only: two subderivations meet here
    int number = 0;
    int depth = 0;              // owner lines around the line, derivationRoot not counted
    std::string formula;        // code page 866 with symbols
    std::string justification;  // its text, then "; " and the references ("7-9" for a subderivation)
    // The last of the premises or assumptions that open a list: a Fitch
    // layout draws the hypothesis bar under it.
    bool hypothesisBar = false;
};

// A line number right-aligned in five columns, as every layout starts a row.
std::string numberColumn(int number);

// Every row of the derivation, from the first line after derivationRoot.
// The printer prints the formulas (with the alias view if it is on).
std::vector<WalkRow> derivationRows(Printer& printer, const Derivation& d);

// The row as a row of the export's tabular: the number right-aligned in 5
// and a blank, "& $", the bars, "$ & ", two blanks, the formula, seven
// blanks, "& ", the justification, " \\" (a separator row: six blanks,
// " & $", the bars, "$ & & ", " \\"), the texts in the TeX text encoding.
std::string rowText(const WalkRow& row);

// The TeX math encoding of a formula (a Fitch layout sets formulas in math
// mode): a special symbol becomes its macro and a blank, the characters
// TeX reserves print as themselves, and other bytes past ASCII (code page
// 866 letters) go into \mbox, as math mode has no text letters.
std::string texMath(std::string_view text);

// The TeX text encoding: a special symbol becomes "$\name$" (codes without
// a name in the symbol table past 0xA9: the macro of the sign the screen
// shows), "\" "\textbackslash{}", "_" "\_", "&" "%" "#" "$" "{" "}" a
// backslash and themselves, "~" "\textasciitilde{}", "^"
// "\textasciicircum{}"; every other byte stays.
std::string texText(std::string_view text);

}  // namespace vtx
