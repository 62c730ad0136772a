#include "output/latex_export.h"

#include "output/derivation_walk.h"
#include "text/cp866.h"

namespace vtx {

std::string fitchRowText(const WalkRow& row) {
    const std::string depth = "{" + std::to_string(row.depth) + "}";
    if (row.separator) return "\\vtxsep" + depth;
    return std::string(row.hypothesisBar ? "\\vtxhyp" : "\\vtxrow") + "{" + std::to_string(row.number) + "}" + depth +
           "{" + texMath(row.formula) + "}{" + texText(row.justification) + "}";
}

std::vector<std::string> exportLines(Printer& printer, const Derivation& d, ExportForm form) {
    std::vector<std::string> lines;
    if (form.encoding == ExportEncoding::Utf8) lines.emplace_back(kUtf8Switch);
    const bool fitch = form.layout == ExportLayout::Fitch;
    lines.emplace_back(fitch ? kFitchBegin : kTabularBegin);
    for (const WalkRow& row : derivationRows(printer, d)) lines.push_back(fitch ? fitchRowText(row) : rowText(row));
    lines.emplace_back(fitch ? kFitchEnd : kTabularEnd);
    if (form.encoding == ExportEncoding::Utf8)
        for (std::string& line : lines) line = cp866ToUtf8(line);
    return lines;
}

ReplaceResult exportDerivation(FileSystem& files, std::string_view fileName, Printer& printer, const Derivation& d,
                               ExportForm form) {
    const std::vector<std::string> lines = exportLines(printer, d, form);
    AtomicFile out(files, fileName);
    if (!out.isOpen()) return out.commit();
    for (const std::string& line : lines) out.file().writeLine(line);
    return out.commit();
}

}  // namespace vtx
