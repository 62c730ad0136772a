#include "output/latex_export.h"

#include <algorithm>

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
    const std::vector<WalkRow> rows = derivationRows(printer, d);
    if (fitch) {
        int deepest = 0;
        for (const WalkRow& row : rows) deepest = std::max(deepest, row.depth);
        lines.push_back(std::string(kFitchBegin) + "{" + std::to_string(deepest + 1) + "}");
    } else {
        lines.emplace_back(kTabularBegin);
    }
    for (const WalkRow& row : rows) lines.push_back(fitch ? fitchRowText(row) : rowText(row));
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
