#include "platform/terminal_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

namespace vtx {

namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

constexpr std::array<Rgb, 16> kStandard16 = {{
    {0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {170, 85, 0},
    {0, 0, 170}, {170, 0, 170}, {0, 170, 170}, {170, 170, 170},
    {85, 85, 85}, {255, 85, 85}, {85, 255, 85}, {255, 255, 85},
    {85, 85, 255}, {255, 85, 255}, {85, 255, 255}, {255, 255, 255},
}};

constexpr std::array<Rgb, 16> kXterm16 = {{
    {0, 0, 0}, {205, 0, 0}, {0, 205, 0}, {205, 205, 0},
    {0, 0, 238}, {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
    {127, 127, 127}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {92, 92, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

constexpr std::array<Rgb, 16> kTango16 = {{
    {46, 52, 54}, {204, 0, 0}, {78, 154, 6}, {196, 160, 0},
    {52, 101, 164}, {117, 80, 123}, {6, 152, 154}, {211, 215, 207},
    {85, 87, 83}, {239, 41, 41}, {138, 226, 52}, {252, 233, 79},
    {114, 159, 207}, {173, 127, 168}, {52, 226, 226}, {238, 238, 236},
}};

// The lowest contrast of two of the 16 colours over the terminal palettes
// (the bright half as bold shows it there); defined below.
double worstContrast(int f, int b);

bool colourful(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) >= 64; }

int distance(int r1, int g1, int b1, Rgb c) {
    int dr = r1 - c.r, dg = g1 - c.g, db = b1 - c.b;
    return dr * dr + dg * dg + db * db;
}

int nearestCubeIndex(int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        int d = value - kCubeLevels[std::size_t(i)];
        int b = value - kCubeLevels[std::size_t(best)];
        if (d * d < b * b) best = i;
    }
    return best;
}

}  // namespace

ColourMode colourModeFor(int colours) {
    if (colours >= 0x1000000) return ColourMode::Direct;
    if (colours >= 256) return ColourMode::Indexed256;
    if (colours >= 16) return ColourMode::Indexed16;
    if (colours >= 8) return ColourMode::Indexed8;
    return ColourMode::Monochrome;
}

int nearestOf256(Rgb c) {
    int ri = nearestCubeIndex(c.r), gi = nearestCubeIndex(c.g), bi = nearestCubeIndex(c.b);
    int cube = 16 + 36 * ri + 6 * gi + bi;
    int cubeDistance = distance(kCubeLevels[std::size_t(ri)], kCubeLevels[std::size_t(gi)],
                                kCubeLevels[std::size_t(bi)], c);
    int bestGrey = 0, greyDistance = -1;
    for (int k = 0; k < 24; ++k) {
        int v = 8 + 10 * k;
        int d = distance(v, v, v, c);
        if (greyDistance < 0 || d < greyDistance) {
            greyDistance = d;
            bestGrey = k;
        }
    }
    return greyDistance < cubeDistance ? 232 + bestGrey : cube;
}

int nearestOf16(Rgb c) {
    int best = 0, bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const Rgb& s = kStandard16[std::size_t(i)];
        int d = distance(s.r, s.g, s.b, c);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int terminalColour(Rgb c, ColourMode mode) {
    switch (mode) {
        case ColourMode::Direct: return (c.r << 16) | (c.g << 8) | c.b;
        case ColourMode::Indexed256: return nearestOf256(c);
        case ColourMode::Indexed16:
        case ColourMode::Indexed8: return nearestOf16(c);
        case ColourMode::Monochrome: break;
    }
    return 0;
}

std::vector<int> foregroundsDrawnOn(std::span<const std::uint8_t> pairs, int bg) {
    std::vector<int> fgs;
    for (std::uint8_t attr : pairs)
        if ((attr >> 4) == bg && std::find(fgs.begin(), fgs.end(), attr & 0x0F) == fgs.end()) fgs.push_back(attr & 0x0F);
    return fgs;
}

std::array<int, 16> foregroundsOn(const Palette& palette, int bg, ColourMode mode, std::span<const int> first) {
    const bool eight = mode == ColourMode::Indexed8;
    const Rgb background = palette.colour(bg);
    int bgColour = nearestOf16(background);
    if (eight) bgColour &= 7;
    auto usable = [&](int c) { return c != bgColour && !(eight && c == 8); };

    std::array<int, 16> result{};
    std::array<bool, 16> taken{};
    std::vector<int> waiting;  // nibbles whose nearest colour was not free
    // A palette colour seen before takes what its first nibble took.
    auto sameAsEarlier = [&](int nibble) {
        for (int k = 0; k < nibble; ++k)
            if (palette.colour(k) == palette.colour(nibble)) return k;
        return -1;
    };
    for (int nibble = 0; nibble < 16; ++nibble) {
        if (sameAsEarlier(nibble) >= 0) continue;
        Rgb c = palette.colour(nibble);
        if (c == background) {
            result[std::size_t(nibble)] = bgColour;
            continue;
        }
        int nearest = nearestOf16(c);
        if (usable(nearest) && !taken[std::size_t(nearest)]) {
            taken[std::size_t(nearest)] = true;
            result[std::size_t(nibble)] = nearest;
        } else {
            waiting.push_back(nibble);
        }
    }
    for (int nibble : waiting) {
        Rgb c = palette.colour(nibble);
        std::array<int, 16> byDistance;
        std::iota(byDistance.begin(), byDistance.end(), 0);
        std::stable_sort(byDistance.begin(), byDistance.end(), [&](int a, int b) {
            const Rgb& x = kStandard16[std::size_t(a)];
            const Rgb& y = kStandard16[std::size_t(b)];
            return distance(c.r, c.g, c.b, x) < distance(c.r, c.g, c.b, y);
        });
        int pick = -1, fallback = -1;
        for (int candidate : byDistance) {
            if (!usable(candidate)) continue;
            if (fallback < 0) fallback = candidate;
            if (!taken[std::size_t(candidate)]) {
                pick = candidate;
                break;
            }
        }
        if (pick < 0) pick = fallback;
        taken[std::size_t(pick)] = true;
        result[std::size_t(nibble)] = pick;
    }
    // Readable first: a colour that some terminal would show with less than
    // kLeastContrast on this background takes the nearest free colour that
    // reads as text on every terminal, else the nearest free one with
    // kLeastContrast there, else the nearest one that reads, shared. The
    // colour with the nearest readable one chooses first, so that each
    // keeps as much of its look as can be.
    std::vector<int> faint;
    for (int nibble = 0; nibble < 16; ++nibble)
        if (sameAsEarlier(nibble) < 0 && palette.colour(nibble) != background &&
            worstContrast(result[std::size_t(nibble)], bgColour) < kLeastContrast)
            faint.push_back(nibble);
    auto nearestReadable = [&](int nibble) {
        Rgb c = palette.colour(nibble);
        int best = -1;
        for (int candidate = 0; candidate < 16; ++candidate) {
            if (!usable(candidate) || worstContrast(candidate, bgColour) < kLeastContrast) continue;
            int d = distance(c.r, c.g, c.b, kStandard16[std::size_t(candidate)]);
            if (best < 0 || d < best) best = d;
        }
        return best;
    };
    // A nibble's place among `first` (one of its colour counts for it), or
    // none.
    auto firstPlace = [&](int nibble) {
        for (std::size_t i = 0; i < first.size(); ++i)
            if (palette.colour(first[i]) == palette.colour(nibble)) return int(i);
        return -1;
    };
    std::stable_sort(faint.begin(), faint.end(), [&](int a, int b) {
        int pa = firstPlace(a), pb = firstPlace(b);
        if ((pa >= 0) != (pb >= 0)) return pa >= 0;
        if (pa >= 0) return pa < pb;
        return nearestReadable(a) < nearestReadable(b);
    });
    // Colours held by nibbles that are not drawn here are free for those that are.
    std::array<bool, 16> heldByFirst{};
    if (!first.empty())
        for (int nibble = 0; nibble < 16; ++nibble)
            if (firstPlace(nibble) >= 0 && palette.colour(nibble) != background) heldByFirst[std::size_t(result[std::size_t(nibble)])] = true;
    for (int nibble : faint) {
        int& chosen = result[std::size_t(nibble)];
        const Rgb c = palette.colour(nibble);
        auto rank = [&](int candidate) {
            const double contrast = worstContrast(candidate, bgColour);
            const bool held = firstPlace(nibble) >= 0 && !first.empty() ? heldByFirst[std::size_t(candidate)]
                                                                         : taken[std::size_t(candidate)];
            const bool free = !held || candidate == chosen;
            const int group = contrast >= kTextContrast && free     ? 0
                              : contrast >= kLeastContrast && free  ? 1
                              : contrast >= kTextContrast           ? 2
                              : contrast >= kLeastContrast          ? 3
                                                                    : 4;
            // A colourful colour stays colourful and a grey grey, where they can.
            const int kind = colourful(c) == colourful(kStandard16[std::size_t(candidate)]) ? 0 : 1 << 20;
            const double order =
                group == 4 ? -contrast : kind + distance(c.r, c.g, c.b, kStandard16[std::size_t(candidate)]);
            return std::pair(group, order);
        };
        int best = chosen;
        for (int candidate = 0; candidate < 16; ++candidate)
            if (usable(candidate) && rank(candidate) < rank(best)) best = candidate;
        taken[std::size_t(chosen)] = false;
        taken[std::size_t(best)] = true;
        if (firstPlace(nibble) >= 0) {
            heldByFirst[std::size_t(chosen)] = false;
            heldByFirst[std::size_t(best)] = true;
        }
        chosen = best;
    }
    for (int nibble = 0; nibble < 16; ++nibble)
        if (int k = sameAsEarlier(nibble); k >= 0) result[std::size_t(nibble)] = result[std::size_t(k)];
    return result;
}

int luminance(Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

double contrastRatio(Rgb a, Rgb b) {
    // Colours are chosen by comparing thousands of pairs: each channel's
    // linear light is worked out once, not at every comparison.
    static const std::array<double, 256> kLinear = [] {
        std::array<double, 256> linear{};
        for (int v = 0; v < 256; ++v) {
            double c = v / 255.0;
            linear[std::size_t(v)] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    auto channel = [](std::uint8_t v) { return kLinear[v]; };
    auto relative = [&](Rgb c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); };
    double la = relative(a), lb = relative(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

Rgb terminalPaletteColour(TerminalPalette palette, int colour) {
    const std::size_t i = std::size_t(colour & 15);
    switch (palette) {
        case TerminalPalette::Xterm: return kXterm16[i];
        case TerminalPalette::Vte: return kTango16[i];
        case TerminalPalette::LinuxConsole:
        case TerminalPalette::Vga: break;
    }
    return kStandard16[i];
}

namespace {

// The RGB a terminal shows for a colour number of terminalColour.
Rgb shownRgb(int colour, ColourMode mode, TerminalPalette terminal) {
    if (mode == ColourMode::Direct) return {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)};
    if (colour < 16) return terminalPaletteColour(terminal, colour);
    if (colour >= 232) {
        auto v = std::uint8_t(8 + 10 * (colour - 232));
        return {v, v, v};
    }
    int c = colour - 16;
    return {std::uint8_t(kCubeLevels[std::size_t(c / 36)]), std::uint8_t(kCubeLevels[std::size_t(c / 6 % 6)]),
            std::uint8_t(kCubeLevels[std::size_t(c % 6)])};
}

double worstContrast(int f, int b) {
    double worst = 21;
    for (TerminalPalette t : kTerminalPalettes)
        worst = std::min(worst, contrastRatio(terminalPaletteColour(t, f), terminalPaletteColour(t, b)));
    return worst;
}

// A colour of exact RGB moved towards black or white, whichever gets there
// sooner, until it has the text contrast on the background; how far it went,
// in 64ths of the way.
std::pair<Rgb, int> readableOn(Rgb c, Rgb background) {
    if (contrastRatio(c, background) >= kTextContrast) return {c, 0};
    const bool darken = contrastRatio({0, 0, 0}, background) >= contrastRatio({255, 255, 255}, background);
    for (int step = 1; step <= 64; ++step) {
        auto toward = [&](std::uint8_t v) {
            int pole = darken ? 0 : 255;
            return std::uint8_t(v + (pole - v) * step / 64);
        };
        Rgb moved{toward(c.r), toward(c.g), toward(c.b)};
        if (contrastRatio(moved, background) >= kTextContrast) return {moved, step};
    }
    return {darken ? Rgb{0, 0, 0} : Rgb{255, 255, 255}, 64};
}

}  // namespace

TerminalPair textColoursOn(const Palette& palette, int fg, int bg, ColourMode mode, std::span<const int> drawn) {
    const bool eight = mode == ColourMode::Indexed8;
    const Rgb background = palette.colour(bg);
    const int onColour = nearestOf16(background) & (eight ? 7 : 15);
    auto usableOn = [&](int c, int b) { return c != b && !(eight && c == 8) && worstContrast(c, b) >= kTextContrast; };
    auto sameKind = [](Rgb a, Rgb b) { return colourful(a) == colourful(b); };
    auto choose = [&](std::size_t i, const std::vector<TerminalPair>& earlier) {
        const Rgb wanted = palette.colour(drawn[i]);
        if (wanted == background) return TerminalPair{onColour, onColour};
        for (std::size_t k = 0; k < i; ++k)
            if (palette.colour(drawn[k]) == wanted) return earlier[k];
        // On its own background: the nearest readable colour, one that no
        // earlier text has where there is one; never the text's own colour
        // for the mark beside it.
        auto taken = [&](int c) {
            for (const TerminalPair& e : earlier)
                if (e.background == onColour && e.foreground == c) return true;
            return false;
        };
        int best = -1;
        std::tuple<bool, bool, int> bestKey;
        for (int c = 0; c < 16; ++c) {
            if (!usableOn(c, onColour)) continue;
            if (i == 1 && earlier[0].background == onColour && earlier[0].foreground == c) continue;
            const Rgb shown = kStandard16[std::size_t(c)];
            std::tuple key{taken(c), !sameKind(wanted, shown), distance(wanted.r, wanted.g, wanted.b, shown)};
            if (best < 0 || key < bestKey) {
                best = c;
                bestKey = key;
            }
        }
        if (best >= 0) return TerminalPair{best, onColour};
        // None reads there: another background for this text's cells. A
        // colourful text keeps its hue, in the letters where it can, else
        // in the cell behind them; a grey one stays grey. Then the
        // background nearest its own.
        TerminalPair chosen{};
        std::tuple<int, bool, bool, int> chosenKey;
        bool found = false;
        for (int b = 0; b < (eight ? 8 : 16); ++b) {
            if (b == onColour) continue;
            const Rgb cell = kStandard16[std::size_t(b)];
            for (int c = 0; c < 16; ++c) {
                if (!usableOn(c, b)) continue;
                const Rgb letters = kStandard16[std::size_t(c)];
                const bool behind = colourful(wanted) && !colourful(letters);
                int look = distance(wanted.r, wanted.g, wanted.b, behind ? cell : letters);
                if (!sameKind(wanted, behind ? cell : letters)) look += 1 << 20;
                std::tuple key{look, behind, !sameKind(background, cell), distance(background.r, background.g, background.b, cell)};
                if (!found || key < chosenKey) {
                    chosen = {c, b};
                    chosenKey = key;
                    found = true;
                }
            }
        }
        return chosen;
    };
    std::vector<TerminalPair> chosen;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        chosen.push_back(choose(i, chosen));
        if (palette.colour(drawn[i]) == palette.colour(fg)) return chosen.back();
    }
    return {-1, -1};
}

ShownColours shownColours(const Palette& palette, int fg, int bg, ColourMode mode, TerminalPalette terminal,
                          std::span<const std::uint8_t> textPairs) {
    ShownColours s;
    const Rgb wanted = palette.colour(fg), background = palette.colour(bg);
    s.background = terminalColour(background, mode);
    if (mode == ColourMode::Indexed8 || mode == ColourMode::Indexed16) {
        const std::vector<int> drawn = foregroundsDrawnOn(textPairs, bg);
        const TerminalPair text = textColoursOn(palette, fg, bg, mode, drawn);
        if (text.foreground >= 0) {
            s.foreground = text.foreground;
            s.background = text.background;
        } else {
            s.foreground = foregroundsOn(palette, bg, mode, drawn)[std::size_t(fg & 15)];
        }
    } else if (mode == ColourMode::Direct || mode == ColourMode::Indexed256) {
        Rgb shownBackground = shownRgb(s.background, mode, terminal);
        Rgb f = wanted;
        if (wanted != background) {
            auto [moved, steps] = readableOn(wanted, shownBackground);
            // A colour that would lose its look on the way takes the hue the
            // 16 colours give it here, made readable.
            if (steps > 32) {
                int sixteen = foregroundsOn(palette, bg, ColourMode::Indexed16, foregroundsDrawnOn(textPairs, bg))[std::size_t(fg & 15)];
                moved = readableOn(kStandard16[std::size_t(sixteen)], shownBackground).first;
            }
            f = moved;
        }
        s.foreground = terminalColour(f, mode);
        // The nearest of the 256 colours may lose what the exact colour had:
        // then the nearest of those that keep it.
        if (mode == ColourMode::Indexed256 && wanted != background &&
            contrastRatio(shownRgb(s.foreground, mode, terminal), shownBackground) < kTextContrast) {
            int best = -1, bestDistance = 0;
            for (int c = 16; c < 256; ++c) {
                Rgb shown = shownRgb(c, mode, terminal);
                if (contrastRatio(shown, shownBackground) < kTextContrast) continue;
                int d = distance(f.r, f.g, f.b, shown);
                if (best < 0 || d < bestDistance) {
                    best = c;
                    bestDistance = d;
                }
            }
            if (best >= 0) s.foreground = best;
        }
    } else {
        s.foreground = terminalColour(wanted, mode);
    }
    if (mode == ColourMode::Indexed8) {
        s.bold = s.foreground >= 8;
        s.background &= 7;
    }
    s.fg = shownRgb(s.foreground, mode, terminal);
    s.bg = shownRgb(s.background, mode, terminal);
    return s;
}

}  // namespace vtx
