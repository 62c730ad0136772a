// DOS keys: what the keyboard layer hands to the rest of the program.
//
// A key is a character, or 0 and an extended scan code, as the key tables
// of the program are written; the backends translate host input into these.
// The names ("F2", "Shift+F1", "Ctrl+Home", "Alt+H", "Space") are the ones
// of the key tables and serve the headless backend's scripts and messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vtx {

struct Key {
    std::uint8_t code = 0;  // the character; 0 for an extended key
    std::uint8_t scan = 0;  // the extended scan code when code is 0

    static constexpr Key ch(std::uint8_t c) { return {c, 0}; }
    static constexpr Key ext(std::uint8_t s) { return {0, s}; }
    constexpr bool extended() const { return code == 0; }
    friend constexpr bool operator==(Key, Key) = default;
};

// The modifier keys held with a key, as far as the host tells them.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The shift keys as the BIOS keyboard flags hold them; the symbol keyboard's
// legend follows them.
struct ShiftState {
    bool leftShift = false;
    bool rightShift = false;
    bool ctrl = false;  // either Ctrl key
    bool alt = false;   // either Alt key
    bool leftCtrl = false;
    bool leftAlt = false;
    friend constexpr bool operator==(const ShiftState&, const ShiftState&) = default;
};

// The four rows of function keys: alone, with Shift, with Ctrl, with Alt.
enum class FunctionRow { Plain = 0, Shift = 1, Ctrl = 2, Alt = 3 };

struct FunctionKey {
    FunctionRow row;
    int number;  // 1..12
};

// The cursor block, each of which has a plain, a Ctrl and an Alt code.
enum class NavKey { Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del };

namespace keys {
inline constexpr Key Esc = Key::ch(0x1B);
inline constexpr Key Enter = Key::ch(0x0D);
inline constexpr Key Tab = Key::ch(0x09);
inline constexpr Key Backspace = Key::ch(0x08);
inline constexpr Key Space = Key::ch(' ');
inline constexpr Key ShiftTab = Key::ext(0x0F);

inline constexpr Key Home = Key::ext(0x47);
inline constexpr Key Up = Key::ext(0x48);
inline constexpr Key PgUp = Key::ext(0x49);
inline constexpr Key Left = Key::ext(0x4B);
inline constexpr Key Right = Key::ext(0x4D);
inline constexpr Key End = Key::ext(0x4F);
inline constexpr Key Down = Key::ext(0x50);
inline constexpr Key PgDn = Key::ext(0x51);
inline constexpr Key Ins = Key::ext(0x52);
inline constexpr Key Del = Key::ext(0x53);
inline constexpr Key CtrlHome = Key::ext(0x77);
inline constexpr Key CtrlEnd = Key::ext(0x75);

// The mouse buttons' pseudo keys: pressed and released, left, right, middle.
inline constexpr Key MouseLeftDown = Key::ext(0xE9);
inline constexpr Key MouseLeftUp = Key::ext(0xEA);
inline constexpr Key MouseRightDown = Key::ext(0xEB);
inline constexpr Key MouseRightUp = Key::ext(0xEC);
inline constexpr Key MouseMiddleDown = Key::ext(0xED);
inline constexpr Key MouseMiddleUp = Key::ext(0xEE);

// Ctrl+letter: the letter's control character (Ctrl+F is 6).
constexpr Key ctrl(char letter) { return Key::ch(std::uint8_t(letter & 0x1F)); }
}  // namespace keys

// F1..F12 (number 1..12) in one of the four rows.
Key functionKey(int number, FunctionRow row = FunctionRow::Plain);

// The row and number of one of the 48 function keys.
std::optional<FunctionKey> functionKeyOf(Key key);

// A cursor-block key with modifiers; Alt wins over Ctrl, and Shift alone
// leaves the key as it is, as the BIOS does.
Key navigationKey(NavKey nav, Modifiers mods = {});

// A function key with modifiers: Alt wins over Ctrl, Ctrl over Shift.
Key functionKey(int number, Modifiers mods);

// Alt with an ASCII character, for the characters that have an Alt code
// (letters, digits and a few signs); none for the others.
std::optional<Key> altKey(char c);

// The key of a name of the key tables ("F2", "Shift+F1", "Ctrl+Home",
// "Alt+H", "Ctrl+F", "Space", "Esc"), or of a single character written in
// UTF-8 that code page 866 holds ("y", "ж").
std::optional<Key> keyFromName(std::string_view name);

// A readable name of any key, UTF-8: the table name where there is one.
std::string keyName(Key key);

}  // namespace vtx
