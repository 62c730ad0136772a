// Choosing the terminal's colours for the palette's RGB values: the exact
// colour where the terminal takes RGB, else the nearest of the 256 indexed
// colours (the cube and the grey ramp, whose values are fixed; the first 16
// vary with the user's theme), else the nearest of the 16 standard ones,
// with bold standing in for the bright half on an 8-colour terminal.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen_palette.h"

namespace vtx {

enum class ColourMode { Direct, Indexed256, Indexed16, Indexed8, Monochrome };

// The mode for a terminal that says it has this many colours.
ColourMode colourModeFor(int colours);

// The nearest of the xterm colours 16..255.
int nearestOf256(Rgb c);
// The nearest of the 16 standard colours, in ANSI order (0 black, 1 red,
// 2 green, 3 brown, 4 blue, 5 magenta, 6 cyan, 7 light grey, 8..15 bright).
int nearestOf16(Rgb c);

// The colour number the terminal gets: 0xRRGGBB, 16..255 or 0..15 (for an
// 8-colour terminal the caller splits 8..15 into the colour and bold).
int terminalColour(Rgb c, ColourMode mode);

// The foreground colours of the 16 nibbles on the background nibble bg, for
// a terminal of 8 or 16 colours (numbers 0..15 as terminalColour gives them).
// Each takes its nearest colour, except where that would make two different
// palette colours look the same on this background, or a colour unlike the
// background vanish on it: those take the nearest colour still free. On an
// 8-colour terminal the bright half is bold, which counts as a colour of
// its own except for bright black, which many terminals show as plain
// bold black. A foreground the same as the background stays the same. A
// colour that some terminal palette below would show with less than
// kLeastContrast on this background takes a near one that reads there on
// all of them, shared with another colour only where none is left free.
// `first` are foreground nibbles drawn on this background, the most
// important first: they choose readable colours before the others, and may
// take those of nibbles not among them.
std::array<int, 16> foregroundsOn(const Palette& palette, int bg, ColourMode mode, std::span<const int> first = {});

// The colours of text on an 8 or 16 colour terminal: fg on bg, where
// `drawn` are the text's foreground nibbles on bg, the most important first
// (the text, then the mark beside it). Each takes the nearest colour that
// has kTextContrast on every terminal palette below, one no earlier text
// there has where it can, and never the text's colour for the mark. Where
// no colour reads on the background, those cells take another: the text
// keeps its hue in the letters (or, where no such letters read, in the
// cell behind them). {-1, -1} where fg is not among `drawn`.
struct TerminalPair {
    int foreground = 0, background = 0;
};
TerminalPair textColoursOn(const Palette& palette, int fg, int bg, ColourMode mode, std::span<const int> drawn);

// The foreground nibbles the pairs put on background bg, in their order.
std::vector<int> foregroundsDrawnOn(std::span<const std::uint8_t> pairs, int bg);

// Perceived brightness, for telling on a monochrome terminal which of two
// colours is the light one.
int luminance(Rgb c);

// The contrast ratio of two colours, 1 to 21 (relative luminance, sRGB).
double contrastRatio(Rgb a, Rgb b);

// Where the terminal takes exact colours (direct or the 256 colours) a
// foreground is moved towards black or white until it has kTextContrast on
// its background; with the terminal's own 8 or 16 colours, at least
// kLeastContrast on every palette below.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLeastContrast = 3.0;

// The default colours 0..15 of the terminals a user may have: xterm, the
// Linux console, VTE terminals (the Tango colours) and the VGA adapter.
enum class TerminalPalette { Xterm, LinuxConsole, Vte, Vga };
inline constexpr TerminalPalette kTerminalPalettes[] = {TerminalPalette::Xterm, TerminalPalette::LinuxConsole,
                                                        TerminalPalette::Vte, TerminalPalette::Vga};
Rgb terminalPaletteColour(TerminalPalette palette, int colour);

// The colours a terminal of this mode shows for a cell: the colour numbers
// as terminalColour gives them (on an 8-colour terminal 0..7, with bold),
// and those colours in RGB on a terminal with the given default palette
// (bold taken as the bright half, as those terminals show it).
struct ShownColours {
    int foreground = 0, background = 0;
    bool bold = false;
    Rgb fg, bg;
};
ShownColours shownColours(const Palette& palette, int fg, int bg, ColourMode mode,
                          TerminalPalette terminal = TerminalPalette::Xterm,
                          std::span<const std::uint8_t> textPairs = {});

}  // namespace vtx
