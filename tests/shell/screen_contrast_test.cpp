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

TEST_F(ScreenContrast, EveryPairTheScreenDrawsReads) {
    t.backend.snapshot();  // the about box
    start();
    t.backend.setEndThrows(true);
    p.context().session.engine.derivation.setUpProblem(
        {parseFormula(p.context().session.fc, utf8ToInternal("P(a) ⊃ Q(a)"), p.context().session.fc.symbols.names.currentNameCount, false,
                      SyntacticCategory::Formula).value},
        parseFormula(p.context().session.fc, utf8ToInternal("Q(a)"), p.context().session.fc.symbols.names.currentNameCount, false,
                     SyntacticCategory::Formula).value);
    p.context().window.SetViewStyle(ViewStyle::Full);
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
    const Palette& palette = p.context().console.screen().palette();
    std::map<std::string, double> worst;
    for (std::uint8_t attr : attrs) {
        int fg = attr & 0x0F, bg = attr >> 4;
        if (palette.colour(fg) == palette.colour(bg)) continue;  // drawn to be unseen
        for (ColourMode mode : {ColourMode::Direct, ColourMode::Indexed256, ColourMode::Indexed16, ColourMode::Indexed8})
            for (TerminalPalette terminal : kTerminalPalettes) {
                ShownColours shown =
                    shownColours(palette, fg, bg, mode, terminal, p.context().console.screen().textPairs());
                double ratio = contrastRatio(shown.fg, shown.bg);
                char pair[48];
                std::snprintf(pair, sizeof pair, "%02X %s %s", attr, modeName(mode), paletteName(terminal));
                worst[pair] = ratio;
                bool exact = mode == ColourMode::Direct || mode == ColourMode::Indexed256;
                if (exact) EXPECT_GE(ratio, kTextContrast) << pair;
                else EXPECT_GE(ratio, kLeastContrast) << pair;
            }
    }
}

// What must look different where it is drawn side by side: the main sign
// and the line, the selected row's sign and its text, a menu item, its hot
// letter and a disabled item.
TEST_F(ScreenContrast, WhatStandsApartStaysApartOnEveryTerminal) {
    start();
    const Palette& palette = p.context().console.screen().palette();
    const std::vector<std::uint8_t>& pairs = p.context().console.screen().textPairs();
    const std::vector<std::vector<std::uint8_t>> apart{{0x40, 0x42}, {0x14, 0x12}, {0x70, 0x71, 0x73}};
    for (ColourMode mode : {ColourMode::Direct, ColourMode::Indexed256, ColourMode::Indexed16, ColourMode::Indexed8})
        for (TerminalPalette terminal : kTerminalPalettes)
            for (const auto& group : apart)
                for (std::size_t a = 0; a < group.size(); ++a)
                    for (std::size_t b = 0; b < a; ++b) {
                        auto look = [&](std::uint8_t attr) {
                            ShownColours s = shownColours(palette, attr & 15, attr >> 4, mode, terminal, pairs);
                            return std::pair(s.foreground, s.bold);
                        };
                        EXPECT_NE(look(group[a]), look(group[b]))
                            << std::hex << int(group[a]) << " and " << int(group[b]) << " in " << modeName(mode)
                            << " on " << paletteName(terminal);
                    }
}

}  // namespace
}  // namespace vtx
