// The walk over a derivation that both the LaTeX export and the print run
// make: one row per line in display order (owner lines give none), with the
// line's number, its depth (the owner lines around it), its formula as the
// printer writes it and its justification with the references, and a
// separator row, bars only, between two subderivations that follow each
// other in one list.
//
// The rows come out as text in one of two encodings: TeX (the four columns
// of a tabular, logical signs as math macros, TeX's special characters so
// that they print as themselves, " \\" at the end) or plain (the columns
// without markup, the text as it is; the print file writes it as an escaped
// line).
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

// Every row of the derivation, from the first line after derivationRoot.
// The printer prints the formulas (with the alias view if it is on).
std::vector<WalkRow> derivationRows(Printer& printer, const Derivation& d);

// How a row is laid out and encoded: the markup between the columns and
// the encoding of the texts in them.
struct RowEncoding {
    std::string_view afterNumber;          // after the number and its blank
    std::string_view afterBars;
    std::string_view beforeJustification;  // after the formula's seven blanks
    std::string_view separatorAfterBlanks;
    std::string_view separatorAfterBars;
    std::string (*text)(std::string_view);
    std::string_view rowEnd;
};

extern const RowEncoding kTexRows;
extern const RowEncoding kPlainRows;

// The text of one row in an encoding.
std::string rowText(const WalkRow& row, const RowEncoding& encoding);

// All rows of the derivation as texts.
std::vector<std::string> derivationRowTexts(Printer& printer, const Derivation& d, const RowEncoding& encoding);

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
