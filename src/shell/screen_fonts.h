// The screen fonts: the font file the screen needs (8, 14 or 16 pixel cells),
// read as the configuration names it, and the symbol font installed. The
// terminal cannot load glyphs, so it shows the Unicode sign of each special
// symbol instead; the glyphs are read all the same, so a missing or short
// font file ends the program as it would on the adapter.
#pragma once

#include <cstdint>
#include <vector>

#include "logic/config.h"
#include "platform/host_file_system.h"
#include "platform/screen_console.h"

namespace vtx {

struct ScreenFont {
    int height = 0;                    // pixel rows per glyph
    std::vector<std::uint8_t> glyphs;  // 256 × height bytes
};

// The symbol font of the terminal: every code 0x80..0xAF shows its sign.
SymbolFont symbolSigns();

// Chooses and reads the font (8 pixels for 43/50 rows, else 16, the cell
// of a VGA adapter) and installs the symbol font. A font file that cannot
// be opened ends the program with "Font file not found"; one shorter than
// its 256 glyphs with an input/output error.
ScreenFont LoadScreenFont(Console& console, FileSystem& files, const Configuration& config);

}  // namespace vtx
