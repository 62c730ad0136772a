#include "text/cp866.h"

namespace vtx {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string cp866ToUtf8(std::string_view cp866) {
    std::string out;
    out.reserve(cp866.size() * 2);
    for (char b : cp866) appendUtf8(out, cp866ToUnicode(std::uint8_t(b)));
    return out;
}

std::string utf8ToCp866(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        Utf8Char c = decodeUtf8(utf8);
        auto byte = unicodeToCp866(c.value);
        out += byte && c.value != U'\uFFFD' ? char(*byte) : replacement;
        utf8.remove_prefix(c.length);
    }
    return out;
}

}  // namespace vtx
