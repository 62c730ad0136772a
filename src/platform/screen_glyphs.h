// What a screen cell looks like as a Unicode character.
//
// A plain cell shows its byte as code page 866 draws it, with the pictures
// the adapter's font has for the control bytes (0x18 and 0x19 are the arrows
// of the derivation frame). A cell with attribute bit 3 shows the glyph of
// the loaded symbol font: the program fills that font with the signs of its
// special symbols, so the platform knows nothing of their meaning; positions
// the program leaves empty show the plain glyph, as the font files repeat
// the normal font there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vtx {

// The character the adapter's normal font shows for a byte.
char32_t plainGlyph(std::uint8_t byte);

class SymbolFont {
public:
    // The codes a typed sign can stand for: those the symbol keyboard gives.
    static constexpr std::uint8_t kFirstTypedCode = 0x80;
    static constexpr std::uint8_t kLastTypedCode = 0xAF;

    void setSign(std::uint8_t code, char32_t sign) { signs_[code] = sign; }

    // The character shown for a cell with attribute bit 3.
    char32_t glyph(std::uint8_t byte) const { return signs_[byte] ? signs_[byte] : plainGlyph(byte); }

    // The code 0x80..0xAF whose sign this is. A character of code page 866
    // is never a sign: typed, it stays that character.
    std::optional<std::uint8_t> codeForSign(char32_t c) const;

    friend bool operator==(const SymbolFont&, const SymbolFont&) = default;

private:
    std::array<char32_t, 256> signs_{};  // 0: the plain glyph
};

}  // namespace vtx
