// The LaTeX export: the derivation as the body of a tabular environment of
// four columns (number, the bars of the nesting, formula, justification),
// ready for \input in a document that loads amssymb for the signs and
// reads code page 866 (logd\derivdoc.tex, shown in the help on Export).
//
// Beside that form the export offers the same text in UTF-8 (for papers
// written in it; the file's first line switches inputenc to UTF-8 where it
// is loaded), and a Fitch layout: one \vtxrow per line with the formula in
// math mode, which the macros of derivdoc.tex draw with scope lines and
// hypothesis bars.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/derivation.h"
#include "output/derivation_walk.h"
#include "platform/atomic_file.h"

namespace vtx {

class FileSystem;

inline constexpr std::string_view kTabularBegin = "\\begin{tabular}{llll}";
inline constexpr std::string_view kTabularEnd = "\\end{tabular}";
inline constexpr std::string_view kFitchBegin = "\\begin{vtxfitch}";
inline constexpr std::string_view kFitchEnd = "\\end{vtxfitch}";
inline constexpr std::string_view kUtf8Switch = "\\ifdefined\\inputencoding\\inputencoding{utf8}\\fi";

enum class ExportLayout { Table, Fitch };
enum class ExportEncoding { Cp866, Utf8 };

struct ExportForm {
    ExportLayout layout = ExportLayout::Table;
    ExportEncoding encoding = ExportEncoding::Cp866;
};

// The Fitch layout is "\begin{vtxfitch}{n}" (n: the scope lines of the
// deepest row, so that deep nesting narrows the steps between them), its
// rows and "\end{vtxfitch}". A row of the Fitch layout: "\vtxrow{number}{depth}{formula}{justification}"
// ("\vtxhyp" for the row with the hypothesis bar under it), the formula in
// math mode; a separator row "\vtxsep{depth}".
std::string fitchRowText(const WalkRow& row);

// The lines of the file in that form, without line ends.
std::vector<std::string> exportLines(Printer& printer, const Derivation& d, ExportForm form = {});

// Writes the lines of exportLines, each ending in CR LF; the default form
// is "\begin{tabular}{llll}", one TeX row per row of the walk and
// "\end{tabular}". The file is replaced only once it is complete; a failure
// leaves the old file as it was.
ReplaceResult exportDerivation(FileSystem& files, std::string_view fileName, Printer& printer, const Derivation& d,
                               ExportForm form = {});

}  // namespace vtx
