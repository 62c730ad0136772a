#include "platform/keys.h"

#include <array>
#include <cstdio>

#include "text/cp866.h"

namespace vtx {

namespace {

// Extended codes of F1..F12 per row.
constexpr std::array<std::array<std::uint8_t, 12>, 4> kFunctionCodes = {{
    {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x85, 0x86},
    {0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x87, 0x88},
    {0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x89, 0x8A},
    {0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x8B, 0x8C},
}};

constexpr std::array<std::string_view, 4> kRowPrefixes = {"", "Shift+", "Ctrl+", "Alt+"};

struct NavCodes {
    std::string_view name;
    std::uint8_t plain, ctrl, alt;
};

// In the order of NavKey.
constexpr std::array<NavCodes, 10> kNavCodes = {{
    {"Home", 0x47, 0x77, 0x97},
    {"Up", 0x48, 0x8D, 0x98},
    {"PgUp", 0x49, 0x84, 0x99},
    {"Left", 0x4B, 0x73, 0x9B},
    {"Right", 0x4D, 0x74, 0x9D},
    {"End", 0x4F, 0x75, 0x9F},
    {"Down", 0x50, 0x91, 0xA0},
    {"PgDn", 0x51, 0x76, 0xA1},
    {"Ins", 0x52, 0x92, 0xA2},
    {"Del", 0x53, 0x93, 0xA3},
}};

struct AltCode {
    char c;
    std::uint8_t scan;
};

constexpr std::array<AltCode, 47> kAltCodes = {{
    {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14}, {'Y', 0x15}, {'U', 0x16},
    {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {'[', 0x1A}, {']', 0x1B}, {'A', 0x1E}, {'S', 0x1F},
    {'D', 0x20}, {'F', 0x21}, {'G', 0x22}, {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26},
    {';', 0x27}, {'\'', 0x28}, {'`', 0x29}, {'\\', 0x2B}, {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E},
    {'V', 0x2F}, {'B', 0x30}, {'N', 0x31}, {'M', 0x32}, {',', 0x33}, {'.', 0x34}, {'/', 0x35},
    {'1', 0x78}, {'2', 0x79}, {'3', 0x7A}, {'4', 0x7B}, {'5', 0x7C}, {'6', 0x7D}, {'7', 0x7E},
    {'8', 0x7F}, {'9', 0x80}, {'0', 0x81}, {'-', 0x82}, {'=', 0x83},
}};

struct NamedKey {
    std::string_view name;
    Key key;
};

constexpr std::array<NamedKey, 12> kNamedKeys = {{
    {"Esc", keys::Esc},
    {"Enter", keys::Enter},
    {"Tab", keys::Tab},
    {"Shift+Tab", keys::ShiftTab},
    {"Backspace", keys::Backspace},
    {"Space", keys::Space},
    {"MouseLeftDown", keys::MouseLeftDown},
    {"MouseLeftUp", keys::MouseLeftUp},
    {"MouseRightDown", keys::MouseRightDown},
    {"MouseRightUp", keys::MouseRightUp},
    {"MouseMiddleDown", keys::MouseMiddleDown},
    {"MouseMiddleUp", keys::MouseMiddleUp},
}};

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

std::optional<Key> functionKeyFromName(std::string_view name) {
    for (int row = 3; row >= 0; --row) {
        std::string_view prefix = kRowPrefixes[std::size_t(row)];
        if (name.size() <= prefix.size() || !equalsIgnoringCase(name.substr(0, prefix.size()), prefix))
            continue;
        std::string_view rest = name.substr(prefix.size());
        if (rest.size() < 2 || upper(rest[0]) != 'F') continue;
        int number = 0;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
            if (number > 12) return std::nullopt;
        }
        if (number >= 1) return functionKey(number, FunctionRow(row));
    }
    return std::nullopt;
}

std::optional<Key> navigationKeyFromName(std::string_view name) {
    Modifiers mods;
    if (name.size() > 5 && equalsIgnoringCase(name.substr(0, 5), "Ctrl+")) {
        mods.ctrl = true;
        name.remove_prefix(5);
    } else if (name.size() > 4 && equalsIgnoringCase(name.substr(0, 4), "Alt+")) {
        mods.alt = true;
        name.remove_prefix(4);
    }
    for (std::size_t i = 0; i < kNavCodes.size(); ++i)
        if (equalsIgnoringCase(name, kNavCodes[i].name)) return navigationKey(NavKey(i), mods);
    return std::nullopt;
}

}  // namespace

Key functionKey(int number, FunctionRow row) {
    return Key::ext(kFunctionCodes[std::size_t(row)][std::size_t(number - 1)]);
}

Key functionKey(int number, Modifiers mods) {
    FunctionRow row = mods.alt    ? FunctionRow::Alt
                      : mods.ctrl ? FunctionRow::Ctrl
                      : mods.shift ? FunctionRow::Shift
                                   : FunctionRow::Plain;
    return functionKey(number, row);
}

std::optional<FunctionKey> functionKeyOf(Key key) {
    if (!key.extended()) return std::nullopt;
    for (std::size_t row = 0; row < kFunctionCodes.size(); ++row)
        for (std::size_t i = 0; i < 12; ++i)
            if (kFunctionCodes[row][i] == key.scan) return FunctionKey{FunctionRow(row), int(i) + 1};
    return std::nullopt;
}

Key navigationKey(NavKey nav, Modifiers mods) {
    const NavCodes& codes = kNavCodes[std::size_t(nav)];
    return Key::ext(mods.alt ? codes.alt : mods.ctrl ? codes.ctrl : codes.plain);
}

std::optional<Key> altKey(char c) {
    for (const AltCode& a : kAltCodes)
        if (a.c == upper(c)) return Key::ext(a.scan);
    return std::nullopt;
}

std::optional<Key> keyFromName(std::string_view name) {
    for (const NamedKey& n : kNamedKeys)
        if (equalsIgnoringCase(name, n.name)) return n.key;
    if (auto key = functionKeyFromName(name)) return key;
    if (auto key = navigationKeyFromName(name)) return key;
    if (name.size() == 6 && equalsIgnoringCase(name.substr(0, 5), "Ctrl+")) {
        char c = upper(name[5]);
        if (c >= 'A' && c <= 'Z') return keys::ctrl(c);
    }
    if (name.size() == 5 && equalsIgnoringCase(name.substr(0, 4), "Alt+")) return altKey(name[4]);
    Utf8Char c = decodeUtf8(name);
    if (c.length == name.size() && c.value != U'\uFFFD' && c.value >= 0x20) {
        if (auto byte = unicodeToCp866(c.value); byte && *byte != 0) return Key::ch(*byte);
    }
    return std::nullopt;
}

std::string keyName(Key key) {
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key) return std::string(n.name);
    if (!key.extended()) {
        if (key.code < 0x20) return "Ctrl+" + std::string(1, char('@' + key.code));
        return cp866ToUtf8(std::string(1, char(key.code)));
    }
    if (auto fn = functionKeyOf(key))
        return std::string(kRowPrefixes[std::size_t(fn->row)]) + "F" + std::to_string(fn->number);
    for (const NavCodes& nav : kNavCodes) {
        if (key.scan == nav.plain) return std::string(nav.name);
        if (key.scan == nav.ctrl) return "Ctrl+" + std::string(nav.name);
        if (key.scan == nav.alt) return "Alt+" + std::string(nav.name);
    }
    for (const AltCode& a : kAltCodes)
        if (a.scan == key.scan) return "Alt+" + std::string(1, a.c);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x00%02X", key.scan);
    return hex;
}

}  // namespace vtx
