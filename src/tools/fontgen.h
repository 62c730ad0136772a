// fontgen: the screen fonts NL8.FNT, NL14.FNT and NL16.FNT are built from
// drawings kept as text in data/fonts/*.glyphs, so that a glyph can be read
// and changed in any editor. This is the reader of those drawings and the
// writer of the font image; the program fontgen and the tests use it.
//
// The drawing format (UTF-8):
//   ; a comment                 a line whose first non-blank character is ';'
//                               (blank lines and comments may stand between glyphs)
//   0x85 ∀ forall               a glyph header: the code in hex (0x00..0xFF), the sign
//                               it draws, then any description
//   ##...##.                    exactly HEIGHT rows right after the header, each
//   ...                         8 characters, '#' a set pixel and '.' a clear one,
//                               the leftmost pixel first
// Each code is drawn at most once; codes without a drawing stay blank.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vtx {

inline constexpr int kFontGlyphCount = 256;
inline constexpr int kFontGlyphWidth = 8;
inline constexpr int kMinFontHeight = 1;
inline constexpr int kMaxFontHeight = 32;  // the tallest character cell of the adapters

struct GlyphDrawing {
    std::uint8_t code = 0;
    std::string sign;                // as written in the header, UTF-8
    std::string description;         // the rest of the header, may be empty
    int line = 0;                    // the header's line number, from 1
    std::vector<std::uint8_t> rows;  // from the top, bit 7 the leftmost pixel
};

enum class GlyphError {
    None,
    BadHeight,       // HEIGHT outside kMinFontHeight..kMaxFontHeight
    BadCode,         // "0x" not followed by hex digits only
    CodeOutOfRange,  // a code above 0xFF
    DuplicateCode,   // a code drawn twice
    MissingSign,     // a header without the sign
    BadRow,          // a row that is not 8 characters of '#' and '.'
    TooFewRows,      // a glyph that ends before HEIGHT rows
    TooManyRows,     // a row after the glyph's HEIGHT rows
    ExpectedHeader,  // a line other than a header where a glyph must begin
};

struct GlyphProblem {
    GlyphError error = GlyphError::None;
    int line = 0;        // the line to look at, from 1 (0 for BadHeight)
    int otherLine = 0;   // DuplicateCode: the first drawing of the code
    int code = -1;       // the glyph concerned, when there is one
    int rowsFound = 0;   // TooFewRows
};

struct GlyphFile {
    std::vector<GlyphDrawing> glyphs;  // in the order of the file
    GlyphProblem problem;              // error None when the whole file was read

    bool ok() const { return problem.error == GlyphError::None; }
};

// Reads a drawing of cell height `height`; stops at the first problem.
GlyphFile parseGlyphFile(std::string_view text, int height);

// The problem in words, "line 12: ..." (the file name is the caller's).
std::string describeGlyphProblem(const GlyphProblem& problem, int height);

// The font image: kFontGlyphCount glyphs of `height` bytes, glyph c at
// offset c * height; glyphs without a drawing are blank.
std::string fontImage(const std::vector<GlyphDrawing>& glyphs, int height);

// The command line: fontgen IN.glyphs HEIGHT OUT.FNT. Returns 0 when the
// font was written, 1 for a bad drawing or a file that cannot be read or
// written (nothing is left at OUT then), 2 for a wrong command line.
int runFontgen(const std::vector<std::string>& args, std::ostream& err);

}  // namespace vtx
