#include "shell/help_language.h"

#include <algorithm>

#include "platform/host_file_system.h"

namespace vtx {

std::string englishHelpVariant(std::string_view helpFile) {
    const std::size_t nameStart = helpFile.find_last_of("\\/:") + 1;  // npos + 1 == 0
    std::string_view name = helpFile.substr(nameStart);
    const std::size_t dot = name.rfind('.');
    std::string_view stem = name.substr(0, std::min(dot, name.size()));
    std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    return std::string(helpFile.substr(0, nameStart)) + std::string(stem.substr(0, 6)) + "en" + std::string(extension);
}

std::string helpFileFor(const std::string& configured, Language language, const FileSystem& files) {
    if (language != Language::English || configured.empty()) return configured;
    std::string english = englishHelpVariant(configured);
    return files.fileExists(english) ? english : configured;
}

}  // namespace vtx
