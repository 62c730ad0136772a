#include "platform/screen_glyphs.h"

#include "text/cp866.h"

namespace vtx {

namespace {

// The normal font's pictures for the bytes 0x00..0x1F.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

}  // namespace

char32_t plainGlyph(std::uint8_t byte) {
    if (byte < 0x20) return kControlGlyphs[byte];
    if (byte == 0x7F) return U'⌂';
    if (byte == 0xFF) return U' ';  // the no-break space is blank in the font
    return cp866ToUnicode(byte);
}

std::optional<std::uint8_t> SymbolFont::codeForSign(char32_t c) const {
    if (c == 0 || unicodeToCp866(c)) return std::nullopt;
    for (int code = kFirstTypedCode; code <= kLastTypedCode; ++code)
        if (signs_[std::size_t(code)] == c) return std::uint8_t(code);
    return std::nullopt;
}

}  // namespace vtx
