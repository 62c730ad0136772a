#include "platform/dos_path.h"

#include <algorithm>
#include <cstdint>

namespace vtx {

namespace {

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool startsWithDrive(std::string_view text) {
    return text.size() >= 2 && isDriveLetter(text[0]) && text[1] == ':';
}

// Glob matching of folded texts, iterative with one back-tracking point,
// so a long name against many stars stays linear-ish and never recurses.
bool globMatch(std::string_view name, std::string_view mask) {
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

DosPath parseDosPath(std::string_view text) {
    DosPath path;
    if (!text.empty() && text[0] == '/') {
        path.host = true;
    } else if (startsWithDrive(text)) {
        path.drive = char(text[0] & ~0x20);
        text.remove_prefix(2);
    }
    path.rooted = !text.empty() && isPathSeparator(text[0]);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isPathSeparator(text[i])) continue;
        if (i > start) path.parts.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    return path;
}

char foldNameChar(char c) {
    auto b = std::uint8_t(c);
    if (b >= 'a' && b <= 'z') return char(b - 0x20);
    if (b >= 0xA0 && b <= 0xAF) return char(b - 0x20);              // а..п → А..П
    if (b >= 0xE0 && b <= 0xEF) return char(b - 0x50);              // р..я → Р..Я
    if (b >= 0xF0 && b <= 0xF7 && (b & 1) != 0) return char(b - 1);  // ё є ї ў
    return c;
}

std::string foldName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = foldNameChar(c);
    return folded;
}

bool namesEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return foldNameChar(x) == foldNameChar(y); });
}

bool hasCaseVariants(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        auto b = std::uint8_t(c);
        return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0x80 && b <= 0xAF) || (b >= 0xE0 && b <= 0xF7);
    });
}

bool hasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool matchesMask(std::string_view name, std::string_view mask) {
    if (mask == "*.*") return true;
    std::string foldedName = foldName(name);
    std::string foldedMask = foldName(mask);
    if (!foldedMask.empty() && foldedMask.back() == '.') {
        if (foldedName.find('.') != std::string::npos) return false;
        foldedMask.pop_back();
    }
    return globMatch(foldedName, foldedMask);
}

MaskParts splitMask(std::string_view path) {
    std::size_t cut = 0;
    if (startsWithDrive(path)) cut = 2;
    for (std::size_t i = cut; i < path.size(); ++i)
        if (isPathSeparator(path[i])) cut = i + 1;
    return {path.substr(0, cut), path.substr(cut)};
}

}  // namespace vtx
