// The few pieces of JSON the tools write by hand for --json: a string with
// its quotes and escapes, a list of strings and a list of numbers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vtx {

// "…" with quote and backslash escaped and control characters as \u00XX;
// bytes from 0x80 pass unchanged, so UTF-8 stays UTF-8.
inline std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (std::uint8_t(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(std::uint8_t(c)));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// ["…", "…"]
inline std::string jsonStrings(const std::vector<std::string>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + jsonString(list[i]);
    return out + "]";
}

// [1, 2]
inline std::string jsonNumbers(const std::vector<int>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + std::to_string(list[i]);
    return out + "]";
}

}  // namespace vtx
