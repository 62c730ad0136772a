#include "platform/screen.h"

#include <algorithm>

namespace vtx {

Screen::Screen(int rows) : rows_(validRows(rows) ? rows : 25) {
    cells_.assign(std::size_t(rows_ * kColumns), Cell{});
    window_ = full();
}

bool Screen::setRows(int rows) {
    if (!validRows(rows)) return false;
    rows_ = rows;
    cells_.assign(std::size_t(rows_ * kColumns), Cell{});
    window_ = full();
    return true;
}

Cell Screen::at(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > kColumns) return Cell{};
    return cells_[std::size_t(offset(row, column))];
}

void Screen::put(int row, int column, Cell cell) {
    if (row < 1 || row > rows_ || column < 1 || column > kColumns) return;
    cells_[std::size_t(offset(row, column))] = cell;
}

void Screen::writeCells(int row, int column, std::span<const Cell> cells) {
    long start = offset(row, column);
    long size = long(cells_.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        long at = start + long(i);
        if (at >= size) break;
        if (at >= 0) cells_[std::size_t(at)] = cells[i];
    }
}

void Screen::writeBytes(int row, int column, std::string_view bytes, std::uint8_t attr) {
    long start = offset(row, column);
    long size = long(cells_.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        long at = start + long(i);
        if (at >= size) break;
        if (at >= 0) cells_[std::size_t(at)] = Cell{std::uint8_t(bytes[i]), attr};
    }
}

void Screen::fill(int row, int column, int count, std::uint8_t ch, std::uint8_t attr) {
    long start = offset(row, column);
    long end = std::min(start + long(std::max(count, 0)), long(cells_.size()));
    for (long at = std::max(start, 0L); at < end; ++at) cells_[std::size_t(at)] = Cell{ch, attr};
}

bool Screen::setWindow(Region region) {
    Region r{std::max(region.left, 1), std::max(region.top, 1), std::min(region.right, kColumns),
             std::min(region.bottom, rows_)};
    if (r.left > r.right || r.top > r.bottom) return false;
    window_ = r;
    return true;
}

void Screen::blankRow(int row, const Region& r) {
    for (int column = r.left; column <= r.right; ++column)
        cells_[std::size_t(offset(row, column))] = Cell{' ', textAttr_};
}

void Screen::clearWindow() {
    for (int row = window_.top; row <= window_.bottom; ++row) blankRow(row, window_);
}

void Screen::scrollUp() {
    const Region& w = window_;
    for (int row = w.top; row < w.bottom; ++row)
        std::copy_n(cells_.begin() + offset(row + 1, w.left), w.width(), cells_.begin() + offset(row, w.left));
    blankRow(w.bottom, w);
}

void Screen::scrollDown() {
    const Region& w = window_;
    for (int row = w.bottom; row > w.top; --row)
        std::copy_n(cells_.begin() + offset(row - 1, w.left), w.width(), cells_.begin() + offset(row, w.left));
    blankRow(w.top, w);
}

SavedRect Screen::save(Region region) const {
    SavedRect saved;
    Region r{std::max(region.left, 1), std::max(region.top, 1), std::min(region.right, kColumns),
             std::min(region.bottom, rows_)};
    if (r.left > r.right || r.top > r.bottom) {
        saved.region = Region{1, 1, 0, 0};
        return saved;
    }
    saved.region = r;
    saved.cells.reserve(std::size_t(r.width() * r.height()));
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column) saved.cells.push_back(at(row, column));
    return saved;
}

void Screen::restore(const SavedRect& saved) {
    const Region& r = saved.region;
    if (r.width() <= 0 || r.height() <= 0 || saved.cells.size() != std::size_t(r.width() * r.height())) return;
    std::size_t i = 0;
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column) put(row, column, saved.cells[i++]);
}

}  // namespace vtx
