// The contrast of every foreground and background the screen draws text in,
// as the terminals show it: exact colours (direct and the 256 colours) and
// the 8 and 16 colours of xterm, the Linux console, VTE terminals and the
// VGA palette. The pairs are taken from the screens a user meets: the about
// box, the derivation window, every menu box, the rule list, the premise
// choice, an error box, help and the file-name prompt.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "formula/parser.h"
#include "formula/signs.h"
#include "platform/terminal_colours.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

struct ScreenContrast : test::ProgramFixture {
    // Every attribute a non-blank cell has on the screen at each snapshot.
    std::set<std::uint8_t> drawn() {
        std::set<std::uint8_t> attrs;
        for (const ScreenDump& shot : t.backend.snapshots())
            for (int r = 1; r <= shot.rows(); ++r)
                for (int c = 1; c <= 80; ++c)
                    if (Cell cell = shot.at(r, c); cell.ch != ' ' && cell.ch != 0) attrs.insert(cell.attr);
        return attrs;
    }
    void look(const char* keys, const char* back) {
        t.backend.press(keys);
        t.backend.snapshot();
        t.backend.press(back);
        p.commandCycle();
    }
};

const char* modeName(ColourMode m) {
    switch (m) {
        case ColourMode::Direct: return "direct";
        case ColourMode::Indexed256: return "256";
        case ColourMode::Indexed16: return "16";
        case ColourMode::Indexed8: return "8";
        case ColourMode::Monochrome: break;
    }
    return "mono";
}

const char* paletteName(TerminalPalette t) {
    switch (t) {
        case TerminalPalette::Xterm: return "xterm";
        case TerminalPalette::LinuxConsole: return "linux";
        case TerminalPalette::Vte: return "VTE";
        case TerminalPalette::Vga: return "VGA";
    }
    return "";
}

// Not yet readable with a terminal's own 8 or 16 colours on every palette:
// the main sign (yellow, also in the symbol font) and the frame's white on
// light grey, the selected hot key's light red on blue, a message's yellow
// on light red. Light grey is shown as the terminal's colour 7, on which
// hardly any colour but black reads; choosing them needs a colour for each
// drawn pair rather than for each palette colour.
const std::set<std::uint8_t> kLeftOn8And16{0x42, 0x4A, 0x47, 0x1E, 0x62};

TEST_F(ScreenContrast, EveryPairTheScreenDrawsReads) {
    t.backend.snapshot();  // the about box
    start();
    t.backend.setEndThrows(true);
    p.engine.derivation.setUpProblem(
        {parseFormula(p.fc, utf8ToInternal("P(a) ⊃ Q(a)"), p.fc.symbols.names.currentNameCount, false,
                      SyntacticCategory::Formula)},
        parseFormula(p.fc, utf8ToInternal("Q(a)"), p.fc.symbols.names.currentNameCount, false,
                     SyntacticCategory::Formula));
    p.window.SetViewStyle(ViewStyle::Full);
    look("Left", "");
    for (const char* box : {"Esc f", "Esc f a", "Esc c", "Esc v", "Esc v s", "Esc t", "Esc h"})
        look(box, "Esc Esc Esc");
    look("Space", "Esc");       // the rule list
    look("F3", "Esc");          // the premise choice on the info row
    look("F3 Enter", "Enter");  // a premise missing: nothing; then error 17 of ImpI back
    look("F4 Enter", "Enter");
    look("Alt+H", "Esc");
    look("Esc f o y", "Esc");

    const std::set<std::uint8_t> attrs = drawn();
    ASSERT_GT(attrs.size(), 10u);
    const Palette& palette = p.console.screen().palette();
    std::map<std::string, double> worst;
    for (std::uint8_t attr : attrs) {
        int fg = attr & 0x0F, bg = attr >> 4;
        if (palette.colour(fg) == palette.colour(bg)) continue;  // drawn to be unseen
        for (ColourMode mode : {ColourMode::Direct, ColourMode::Indexed256, ColourMode::Indexed16, ColourMode::Indexed8})
            for (TerminalPalette terminal : kTerminalPalettes) {
                ShownColours shown = shownColours(palette, fg, bg, mode, terminal);
                double ratio = contrastRatio(shown.fg, shown.bg);
                char pair[48];
                std::snprintf(pair, sizeof pair, "%02X %s %s", attr, modeName(mode), paletteName(terminal));
                worst[pair] = ratio;
                bool exact = mode == ColourMode::Direct || mode == ColourMode::Indexed256;
                if (exact) EXPECT_GE(ratio, kTextContrast) << pair;
                else if (!kLeftOn8And16.contains(attr)) EXPECT_GE(ratio, kLeastContrast) << pair;
            }
    }
}

}  // namespace
}  // namespace vtx
