// The palette of the text screen: sixteen registers, each a 6-bit colour
// value of the EGA colour space, selected by the four bits of a cell's
// foreground or background. The backends turn the registers into RGB and
// from there into whatever the display can show.
#pragma once

#include <array>
#include <cstdint>

namespace vtx {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

class Palette {
public:
    // The registers as the adapter starts: the sixteen standard colours.
    static constexpr std::array<std::uint8_t, 16> kStandardRegisters = {
        0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

    // The eight colours the screen fonts set: black, blue, yellow, dark grey,
    // light grey, light cyan, light red, white. Registers 8..15 repeat them,
    // so the intensity bit, which selects the symbol font, leaves the colour.
    static constexpr std::array<std::uint8_t, 8> kFontColours = {0, 1, 62, 56, 7, 59, 60, 63};

    Palette() = default;
    static Palette fontPalette();

    // Value bits: 5 4 3 are the low halves of red, green, blue; 2 1 0 the
    // high halves. Each channel is then 0, 0x55, 0xAA or 0xFF.
    static constexpr Rgb rgbOf(std::uint8_t value) {
        auto level = [value](int high, int low) {
            return std::uint8_t(0x55 * (2 * ((value >> high) & 1) + ((value >> low) & 1)));
        };
        return {level(2, 5), level(1, 4), level(0, 3)};
    }

    std::uint8_t reg(int index) const { return registers_[std::size_t(index & 15)]; }
    void setRegister(int index, std::uint8_t value) { registers_[std::size_t(index & 15)] = value & 0x3F; }

    // The colour of a foreground or background nibble.
    Rgb colour(int nibble) const { return rgbOf(reg(nibble)); }

    friend bool operator==(const Palette&, const Palette&) = default;

private:
    std::array<std::uint8_t, 16> registers_ = kStandardRegisters;
};

inline Palette Palette::fontPalette() {
    Palette p;
    for (int i = 0; i < 16; ++i) p.setRegister(i, kFontColours[std::size_t(i & 7)]);
    return p;
}

}  // namespace vtx
