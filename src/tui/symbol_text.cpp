#include "tui/symbol_text.h"

namespace vtx {

std::size_t charBytes(std::string_view text, std::size_t at) {
    return std::uint8_t(text[at]) == kSymbolByte && at + 1 < text.size() ? 2 : 1;
}

std::vector<std::string> splitChars(std::string_view text) {
    std::vector<std::string> chars;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = charBytes(text, at);
        chars.emplace_back(text.substr(at, n));
        at += n;
    }
    return chars;
}

int charCount(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); at += charBytes(text, at)) ++count;
    return count;
}

std::string firstChars(std::string_view text, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i) at += charBytes(text, at);
    return std::string(text.substr(0, at));
}

void appendCells(std::vector<Cell>& cells, std::string_view text, std::uint8_t attr) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = charBytes(text, at);
        if (n == 2) {
            cells.push_back({std::uint8_t(text[at + 1]), std::uint8_t(attr | kSymbolFontBit)});
        } else {
            cells.push_back({std::uint8_t(text[at]), attr});
        }
        at += n;
    }
}

}  // namespace vtx
