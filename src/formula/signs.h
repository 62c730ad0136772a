// Special symbols: the logical signs kept in every text as two bytes, 0xFF
// and a code 0x80..0xAF. Codes 0x80..0xA9 have names ("forall", "vdash"…)
// by which logic files and the TeX export write them; on a terminal every
// code is shown as a Unicode sign, and a typed sign is taken back to its code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vtx {

inline constexpr char kSymbolPrefix = '\xFF';
inline constexpr std::uint8_t kFirstSymbolCode = 0x80;
inline constexpr std::uint8_t kLastNamedSymbolCode = 0xA9;
inline constexpr std::uint8_t kLastSymbolCode = 0xAF;
inline constexpr std::uint8_t kRuleArrowCode = 0x9A;  // "Rightarrow", premises from conclusions
inline constexpr std::uint8_t kTurnstileCode = 0x9C;  // "vdash", assumptions from the goal

// The two bytes of a symbol.
inline std::string symbolText(std::uint8_t code) { return std::string{kSymbolPrefix, char(code)}; }

// The name of a code 0x80..0xA9 (a single blank for a code without a name);
// an empty text for any other code.
std::string_view symbolName(std::uint8_t code);

// The first code, from 0x80 up, whose name begins the text (at most its
// first 20 bytes are looked at); the caller consumes that many bytes.
std::optional<std::uint8_t> lookupSymbolName(std::string_view text);

// The Unicode sign shown for a code 0x80..0xAF; U+FFFD for any other.
char32_t symbolSign(std::uint8_t code);

// The code of a sign, if it is one; plain characters of code page 866
// ("&" among them) are not signs.
std::optional<std::uint8_t> symbolCodeForSign(char32_t sign);

// Internal text (cp866 with symbols) → UTF-8 for terminals and tools.
std::string internalToUtf8(std::string_view text);

// UTF-8 → internal text: signs become symbols, other characters cp866
// (unknown ones "?"). With backslashNames, a backslash followed by a symbol
// name also becomes that symbol ("\forall x" → ∀ x); "\\" is one backslash.
std::string utf8ToInternal(std::string_view utf8, bool backslashNames = false);

}  // namespace vtx
