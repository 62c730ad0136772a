// Window frames: six characters in the order top-left, bottom-left,
// top-right, bottom-right, horizontal, vertical; six bytes 0xFF mean no
// frame. A title sits centred in the top edge.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen.h"

namespace vtx {

struct FrameChars {
    std::array<std::uint8_t, 6> c{};

    // From six code page 866 bytes.
    static constexpr FrameChars of(std::string_view six) {
        FrameChars f;
        for (std::size_t i = 0; i < 6 && i < six.size(); ++i) f.c[i] = std::uint8_t(six[i]);
        return f;
    }
    constexpr std::uint8_t topLeft() const { return c[0]; }
    constexpr std::uint8_t bottomLeft() const { return c[1]; }
    constexpr std::uint8_t topRight() const { return c[2]; }
    constexpr std::uint8_t bottomRight() const { return c[3]; }
    constexpr std::uint8_t horizontal() const { return c[4]; }
    constexpr std::uint8_t vertical() const { return c[5]; }
    constexpr bool none() const {
        for (std::uint8_t b : c)
            if (b != 0xFF) return false;
        return true;
    }
    friend constexpr bool operator==(const FrameChars&, const FrameChars&) = default;
};

// ╒ ╘ ╕ ╛ ═ │
inline constexpr FrameChars kDefaultFrame = FrameChars::of("\xD5\xD4\xB8\xBE\xCD\xB3");
// ┌ └ ┐ ┘ ─ │
inline constexpr FrameChars kSingleFrame = FrameChars::of("\xDA\xC0\xBF\xD9\xC4\xB3");
inline constexpr FrameChars kNoFrame = FrameChars::of("\xFF\xFF\xFF\xFF\xFF\xFF");

// Draws the frame around a region (its outer edge) and the title, cut to
// the top edge's inside, in the title attribute. No frame draws nothing.
void drawFrame(Screen& screen, const Region& outer, const FrameChars& frame, std::uint8_t frameAttr,
               std::string_view title, std::uint8_t titleAttr);

}  // namespace vtx
