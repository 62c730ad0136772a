// The kit's context: the console it draws on and reads from, the stack of
// open windows, the frame characters windows get, the help hook and the
// settings the program makes once for the line editor and the pick lists.
// One per program, handed to every dialogue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/screen_console.h"
#include "text/catalogue.h"
#include "tui/frame.h"
#include "tui/window.h"

namespace vtx {

// The kinds of help request the kit makes: from a pick list, from the line
// editor, and from a menu; the topic is the options' helpTopic, or the
// highlighted menu item's code.
inline constexpr int kHelpFromPickList = 1;
inline constexpr int kHelpFromLineEditor = 2;
inline constexpr int kHelpFromMenu = 3;

using HelpHook = std::function<void(int kind, int topic)>;

// How typing letters in a pick list searches its items: not at all, or
// (mode 2) by a prefix of up to 16 typed letters.
enum class PickSearch { Off = 0, Prefix = 2 };

struct Kit {
    explicit Kit(Console& console) : console(console), windows(console.screen(), texts) {}
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    Screen& screen() { return console.screen(); }

    Console& console;
    // The texts in the language chosen at start-up; the kit's boxes, titles,
    // prompts and the help viewer show theirs through it.
    Catalogue texts;
    WindowStack windows;
    FrameChars frame = kDefaultFrame;
    HelpHook help;
    // The visible width of line editor fields that do not set their own;
    // 0: as wide as the text may grow. Longer texts scroll in the field.
    int editFieldWidth = 0;
    PickSearch pickSearch = PickSearch::Off;
    // The row of the symbol keyboard's legend last chosen (tui/symbol_keys.h).
    int symbolLegendRow = 0;
};

}  // namespace vtx
