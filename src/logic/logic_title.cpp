#include "logic/logic_title.h"

#include <algorithm>

#include "formula/signs.h"
#include "logic/sectioned_file.h"

namespace vtx {

namespace {

constexpr std::size_t kTitleNameMax = 20;
constexpr std::size_t kSaveIdMax = 20;
constexpr std::size_t kDescriptionMax = 50;

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

}  // namespace

std::string decodeLogicText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '$') {
            ++i;
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == '_') {
            out += '_';
            i += 2;
        } else if (c == '\\') {
            auto code = lookupSymbolName(text.substr(i + 1));
            if (code) {
                out += symbolText(*code);
                i += 1 + symbolName(*code).size();
            } else {
                out += '\\';
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

LogicTitle readTitle(FileSystem& files, std::string_view fileName) {
    return readTitle(openSectionedFile(files, fileName));
}

LogicTitle readTitle(const SourceFile& file) {
    LogicTitle title;
    readSection(file, "Title", [&](std::string_view key, std::string_view value) {
        if (keysEqual(key, "Name")) title.name = cut(value, kTitleNameMax);
        else if (keysEqual(key, "SaveID")) title.saveId = cut(value, kSaveIdMax);
        else if (keysEqual(key, "Description")) title.description = cut(value, kDescriptionMax);
        else if (keysEqual(key, "Name.en")) title.englishName = cut(value, kTitleNameMax);
        else if (keysEqual(key, "Description.en")) title.englishDescription = cut(value, kDescriptionMax);
    }, SectionMode::KeyValue);
    return title;
}

}  // namespace vtx
