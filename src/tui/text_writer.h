// The text writer that all screen output of the program goes through.
//
// A text is code page 866 with three control bytes that take no column:
// 0x02 switches to the normal attribute, 0x01 to the mark attribute, and
// 0xFF makes the byte after it a special symbol, written with attribute
// bit 3 so the symbol font shows it (the pair is one character: whatever
// byte follows is the symbol).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen.h"

namespace vtx {

// The width that means "as many cells as the text gives".
inline constexpr int kTextWidth = 255;

// Writes the text at a row and column (from 1). Any width but 255 first
// fills that many cells with blanks in the normal attribute and writes at
// most that many. A negative column right-aligns: the field ends just
// before column -column. The cells run on as screen memory does.
void WriteText(Screen& screen, std::string_view text, int row, int column, std::uint8_t normal,
               std::uint8_t mark, int width);

// The same, with row and column relative to the current window's origin.
void WriteWindowText(Screen& screen, std::string_view text, int row, int column, std::uint8_t normal,
                     std::uint8_t mark, int width);

// The length of the text less its 0xFF bytes: its columns when it has no
// attribute switches.
int DisplayWidth(std::string_view text);

}  // namespace vtx
