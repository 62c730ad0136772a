#include "tui/text_writer.h"

#include <algorithm>
#include <vector>

namespace vtx {

namespace {

constexpr std::uint8_t kNormalSwitch = 0x02;
constexpr std::uint8_t kMarkSwitch = 0x01;
constexpr std::uint8_t kSymbolPrefix = 0xFF;

// The row of cells a text gives, `width` long unless width is 255.
std::vector<Cell> buildCells(std::string_view text, std::uint8_t normal, std::uint8_t mark, int width) {
    bool fixed = width != kTextWidth;
    std::size_t limit = fixed ? std::size_t(std::max(width, 0)) : text.size();
    std::vector<Cell> cells;
    if (fixed) cells.assign(limit, Cell{' ', normal});
    std::size_t n = 0;
    std::uint8_t attr = normal;
    bool symbol = false;
    for (char c : text) {
        if (n >= limit) break;
        auto b = std::uint8_t(c);
        Cell cell;
        if (symbol) {
            cell = {b, std::uint8_t(attr | kSymbolFontBit)};
            symbol = false;
        } else if (b == kNormalSwitch) {
            attr = normal;
            continue;
        } else if (b == kMarkSwitch) {
            attr = mark;
            continue;
        } else if (b == kSymbolPrefix) {
            symbol = true;
            continue;
        } else {
            cell = {b, attr};
        }
        if (fixed) {
            cells[n] = cell;
        } else {
            cells.push_back(cell);
        }
        ++n;
    }
    return cells;
}

int startColumn(int column, std::size_t width) { return column < 0 ? -column - int(width) : column; }

}  // namespace

void WriteText(Screen& screen, std::string_view text, int row, int column, std::uint8_t normal,
               std::uint8_t mark, int width) {
    std::vector<Cell> cells = buildCells(text, normal, mark, width);
    screen.writeCells(row, startColumn(column, cells.size()), cells);
}

void WriteWindowText(Screen& screen, std::string_view text, int row, int column, std::uint8_t normal,
                     std::uint8_t mark, int width) {
    std::vector<Cell> cells = buildCells(text, normal, mark, width);
    const Region& w = screen.window();
    screen.writeCells(w.top + row - 1, w.left + startColumn(column, cells.size()) - 1, cells);
}

int DisplayWidth(std::string_view text) {
    return int(text.size() - std::size_t(std::count(text.begin(), text.end(), char(kSymbolPrefix))));
}

}  // namespace vtx
