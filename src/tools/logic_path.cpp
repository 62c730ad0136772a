#include "tools/logic_path.h"

#include <filesystem>
#include <optional>

#include "logic/sectioned_file.h"
#include "platform/program_path.h"

namespace vtx {

std::string hostPathOf(const std::string& path) {
    return path.starts_with('/') ? path : hostPlacesOfThisProcess().workingFolder + "/" + path;
}

std::string loaderName(const FileSystem& files, const std::string& hostPath) {
    if (hostPath.size() <= kMaxSectionName) return hostPath;
    std::error_code failed;
    std::string relative =
        std::filesystem::relative(hostPath, hostPlacesOfThisProcess().workingFolder, failed).string();
    if (failed || relative.empty() || relative.size() > kMaxSectionName) return {};
    std::optional<std::string> found = files.existingHostPath(relative);
    if (!found || !std::filesystem::equivalent(*found, hostPath, failed)) return {};
    return relative;
}

}  // namespace vtx
