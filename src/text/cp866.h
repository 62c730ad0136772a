// Code page 866, the encoding of every text inside the program, and UTF-8,
// the encoding of the host terminal and of the sources.
//
// The program keeps its texts as cp866 bytes; conversion to and from UTF-8
// happens only at the edges (terminal, command-line tools, data build).
// Russian messages are written in the sources as UTF-8 literals with the
// suffix _cp866, which turns them into cp866 bytes at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vtx {

// The Unicode characters of the bytes 0x80..0xFF.
inline constexpr std::array<char32_t, 128> kCp866Upper = {
    // 0x80..0x9F: А..Я
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    // 0xA0..0xAF: а..п
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    // 0xB0..0xDF: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0..0xEF: р..я
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    // 0xF0..0xFF
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};

constexpr char32_t cp866ToUnicode(std::uint8_t byte) {
    return byte < 0x80 ? char32_t(byte) : kCp866Upper[byte - 0x80];
}

constexpr std::optional<std::uint8_t> unicodeToCp866(char32_t c) {
    if (c < 0x80) return std::uint8_t(c);
    for (std::size_t i = 0; i < kCp866Upper.size(); ++i)
        if (kCp866Upper[i] == c) return std::uint8_t(0x80 + i);
    return std::nullopt;
}

// One UTF-8 sequence decoded from the front of a text: the character and
// the number of bytes it took. Malformed input yields U+FFFD and one byte, so
// a decoding loop always advances.
struct Utf8Char {
    char32_t value;
    std::size_t length;
};

constexpr Utf8Char decodeUtf8(std::string_view s) {
    constexpr Utf8Char bad{U'\uFFFD', 1};
    if (s.empty()) return {0, 0};
    auto b0 = std::uint8_t(s[0]);
    if (b0 < 0x80) return {b0, 1};
    std::size_t len = b0 >= 0xC2 && b0 < 0xE0   ? 2
                      : b0 >= 0xE0 && b0 < 0xF0 ? 3
                      : b0 >= 0xF0 && b0 < 0xF5 ? 4
                                                : 0;
    if (len == 0 || s.size() < len) return bad;
    char32_t value = b0 & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        auto b = std::uint8_t(s[i]);
        if ((b & 0xC0) != 0x80) return bad;
        value = (value << 6) | (b & 0x3F);
    }
    if ((len == 3 && value < 0x800) || (len == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return bad;
    return {value, len};
}

void appendUtf8(std::string& out, char32_t c);

// cp866 bytes → UTF-8.
std::string cp866ToUtf8(std::string_view cp866);

// UTF-8 → cp866; characters outside the code page become `replacement`.
std::string utf8ToCp866(std::string_view utf8, char replacement = '?');

// Compile-time conversion of UTF-8 literals: "Неверный тип"_cp866 is a
// std::string_view of the cp866 bytes. A character outside the code page
// stops the compilation.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

template <std::size_t N>
struct Cp866Bytes {
    char bytes[N]{};
    std::size_t size = 0;
};

template <std::size_t N>
consteval Cp866Bytes<N> toCp866(const Utf8Literal<N>& lit) {
    Cp866Bytes<N> out;
    std::string_view rest(lit.bytes, N - 1);
    while (!rest.empty()) {
        Utf8Char c = decodeUtf8(rest);
        auto byte = unicodeToCp866(c.value);
        if (!byte || c.value == U'\uFFFD') throw "character outside code page 866";
        out.bytes[out.size++] = char(*byte);
        rest.remove_prefix(c.length);
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kCp866Storage = toCp866(S);

inline namespace literals {
template <Utf8Literal S>
constexpr std::string_view operator""_cp866() {
    return {kCp866Storage<S>.bytes, kCp866Storage<S>.size};
}
}  // namespace literals

}  // namespace vtx
