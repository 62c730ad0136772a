// The text screen: a buffer of 80 columns and 25, 43 or 50 rows of cells
// (24 where the terminal has no more: the common size of a terminal window),
// each a byte and an attribute (background in the high nibble, foreground in
// the low nibble; foreground bit 3 selects the symbol font). Everything the
// program draws goes into this buffer; a backend presents it.
//
// Rows and columns count from 1. Writes at a row and column run on through
// the buffer as screen memory does (past column 80 into the next row) and
// stop at its ends. The current window region is what clears, scrolls and
// window-relative writes refer to.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/screen_palette.h"

namespace vtx {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend constexpr bool operator==(Cell, Cell) = default;
};

inline constexpr std::uint8_t kSymbolFontBit = 0x08;

// A rectangle of the screen, corners inclusive.
struct Region {
    int left = 1, top = 1, right = 80, bottom = 25;
    constexpr int width() const { return right - left + 1; }
    constexpr int height() const { return bottom - top + 1; }
    constexpr bool contains(int column, int row) const {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
    friend constexpr bool operator==(const Region&, const Region&) = default;
};

// A saved rectangle and what it held.
struct SavedRect {
    Region region;
    std::vector<Cell> cells;
};

class Screen {
public:
    static constexpr int kColumns = 80;
    static constexpr bool validRows(int rows) { return rows == 24 || rows == 25 || rows == 43 || rows == 50; }

    explicit Screen(int rows = 25);

    int rows() const { return rows_; }
    int columns() const { return kColumns; }
    Region full() const { return {1, 1, kColumns, rows_}; }

    // Sets the text mode: 24, 25, 43 or 50 rows, all blank in attribute 0x07,
    // the window the whole screen. Any other number is refused.
    bool setRows(int rows);

    // The cell at a position on the screen; a blank for positions off it.
    Cell at(int row, int column) const;
    std::span<const Cell> cells() const { return cells_; }

    void put(int row, int column, Cell cell);
    void writeCells(int row, int column, std::span<const Cell> cells);
    // Bytes as cells in one attribute, no control bytes interpreted.
    void writeBytes(int row, int column, std::string_view bytes, std::uint8_t attr);
    void fill(int row, int column, int count, std::uint8_t ch, std::uint8_t attr);

    // The current window region, clipped to the screen; an empty region is
    // refused and leaves the window as it was.
    bool setWindow(Region region);
    const Region& window() const { return window_; }
    std::uint8_t textAttr() const { return textAttr_; }
    void setTextAttr(std::uint8_t attr) { textAttr_ = attr; }

    // Blanks in the text attribute over the window.
    void clearWindow();
    // The window's contents one line up (down); the line that comes free is
    // blank in the text attribute.
    void scrollUp();
    void scrollDown();

    // A rectangle, clipped to the screen.
    SavedRect save(Region region) const;
    // Puts a saved rectangle back (what of it is still on the screen).
    void restore(const SavedRect& saved);

    void setCursor(int row, int column) {
        cursorRow_ = row;
        cursorColumn_ = column;
    }
    void showCursor(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }

    // Blinking on: background bit 3 makes a cell blink. Off: all sixteen
    // backgrounds are colours.
    void setBlinking(bool on) { blinking_ = on; }
    bool blinking() const { return blinking_; }

    Palette& palette() { return palette_; }
    const Palette& palette() const { return palette_; }

    // The attributes the program writes text in, the most important first:
    // where a terminal has too few readable colours on a background, these
    // foregrounds get them first.
    void setTextPairs(std::vector<std::uint8_t> pairs) { textPairs_ = std::move(pairs); }
    const std::vector<std::uint8_t>& textPairs() const { return textPairs_; }

private:
    long offset(int row, int column) const { return (long(row) - 1) * kColumns + (long(column) - 1); }
    void blankRow(int row, const Region& r);

    int rows_;
    std::vector<Cell> cells_;
    Region window_;
    std::uint8_t textAttr_ = 0x07;
    int cursorRow_ = 1, cursorColumn_ = 1;
    bool cursorVisible_ = true;
    bool blinking_ = true;
    Palette palette_;
    std::vector<std::uint8_t> textPairs_;
};

}  // namespace vtx
