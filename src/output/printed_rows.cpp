#include "output/printed_rows.h"

#include <algorithm>

#include "formula/signs.h"

namespace vtx {

namespace {

// Columns kept for the justification, and the least a formula is given
// before its justification goes below it.
constexpr int kJustificationColumns = 22;
constexpr int kLeastFormulaColumns = 12;
constexpr int kGap = 2;

// One printed column each: a byte, or a special symbol's two bytes.
std::vector<std::string_view> cellsOf(std::string_view text) {
    std::vector<std::string_view> cells;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = text[i] == kSymbolPrefix && i + 1 < text.size() ? 2 : 1;
        cells.push_back(text.substr(i, n));
        i += n;
    }
    return cells;
}

// The text in pieces of at most `width` columns, each broken after the
// last blank or comma of its window when there is one in its second half,
// blanks at the start of a continuation dropped.
std::vector<std::string> pieces(std::string_view text, int width) {
    const std::vector<std::string_view> cells = cellsOf(text);
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < cells.size()) {
        while (!out.empty() && at < cells.size() && cells[at] == " ") ++at;
        if (at == cells.size()) break;
        std::size_t end = std::min(cells.size(), at + std::size_t(width));
        if (end < cells.size()) {
            for (std::size_t b = end; b > at + std::size_t(width) / 2; --b)
                if (cells[b - 1] == " " || cells[b - 1] == ",") {
                    end = b;
                    break;
                }
        }
        std::string piece;
        for (std::size_t c = at; c < end; ++c) piece += cells[c];
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        out.push_back(std::move(piece));
        at = end;
    }
    if (out.empty()) out.emplace_back();
    return out;
}

int columnsOf(std::string_view text) { return int(cellsOf(text).size()); }

}  // namespace

std::vector<std::string> printedLines(const std::vector<WalkRow>& rows, int columns) {
    auto formulaColumn = [](const WalkRow& r) { return 6 + r.depth + kGap; };
    int widest = 0;
    for (const WalkRow& r : rows)
        if (!r.separator) widest = std::max(widest, formulaColumn(r) + columnsOf(r.formula));
    const int justification = std::min(widest + kGap, columns - kJustificationColumns);

    std::vector<std::string> lines;
    for (const WalkRow& r : rows) {
        const std::string bars(std::size_t(r.depth), '|');
        if (r.separator) {
            lines.push_back(std::string(6, ' ') + bars);
            continue;
        }
        const int from = formulaColumn(r);
        const int room = justification - kGap - from;
        const bool besideIt = columnsOf(r.formula) <= room || room >= kLeastFormulaColumns;
        const std::vector<std::string> formula = pieces(r.formula, besideIt ? room : std::max(1, columns - from));
        std::vector<std::string> reasons = pieces(r.justification, columns - justification);
        // A formula with too little room has its justification on the lines below it.
        const std::size_t reasonsFrom = besideIt ? 0 : formula.size();
        const std::size_t count = std::max(formula.size(), reasonsFrom + reasons.size());
        for (std::size_t i = 0; i < count; ++i) {
            std::string line = (i == 0 ? numberColumn(r.number) + " " : std::string(6, ' ')) + bars + std::string(kGap, ' ');
            if (i < formula.size()) line += formula[i];
            if (i >= reasonsFrom && i - reasonsFrom < reasons.size() && !reasons[i - reasonsFrom].empty()) {
                line += std::string(std::size_t(std::max(1, justification - columnsOf(line))), ' ');
                line += reasons[i - reasonsFrom];
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace vtx
