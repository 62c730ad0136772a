// Texts as characters: in every text of the program a special symbol is two
// bytes (0xFF and its code) that make one character and take one column.
// The line editor, the pick lists and the help viewer count, cut and draw
// texts through these; unlike the text writer they treat 0x01 and 0x02 as
// plain characters, since edited and read texts are data, not layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace vtx {

inline constexpr std::uint8_t kSymbolByte = 0xFF;

// The bytes of the character that starts at `at`: 2 for 0xFF and a byte
// after it, else 1 (a lone 0xFF at the end is a character of its own).
std::size_t charBytes(std::string_view text, std::size_t at);

// The text split into its characters.
std::vector<std::string> splitChars(std::string_view text);

int charCount(std::string_view text);

// The first `count` characters (all of them when there are fewer).
std::string firstChars(std::string_view text, int count);

// One cell per character in `attr`; a symbol's code gets the symbol font bit.
void appendCells(std::vector<Cell>& cells, std::string_view text, std::uint8_t attr);

}  // namespace vtx
