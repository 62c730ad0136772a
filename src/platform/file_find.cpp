#include "platform/file_find.h"

#include <algorithm>
#include <sys/stat.h>

#include "platform/dos_path.h"
#include "platform/host_file_folder.h"
#include "platform/host_file_system.h"
#include "text/cp866.h"

namespace vtx {

std::vector<FoundFile> findFiles(const FileSystem& files, std::string_view mask, unsigned kinds) {
    std::vector<FoundFile> found;
    MaskParts parts = splitMask(mask);
    auto folder = files.existingHostPath(parts.folder.empty() ? std::string_view(".") : parts.folder);
    if (!folder) return found;
    std::string_view pattern = parts.mask.empty() ? std::string_view("*.*") : parts.mask;
    HostFolderReader reader(*folder);
    std::string_view hostName;
    while (reader.next(hostName)) {
        if (hostName[0] == '.') continue;
        std::string name = utf8ToCp866(hostName);
        if (cp866ToUtf8(name) != hostName || !matchesMask(name, pattern)) continue;
        struct stat st{};
        std::string host = *folder + (folder->back() == '/' ? "" : "/") + std::string(hostName);
        if (::stat(host.c_str(), &st) != 0) continue;
        bool directory = S_ISDIR(st.st_mode);
        if (!directory && !S_ISREG(st.st_mode)) continue;
        if (!(kinds & (directory ? kFindDirectories : kFindFiles))) continue;
        found.push_back({std::move(name), directory, directory ? 0 : std::uint64_t(st.st_size)});
    }
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
        // std::string compares bytes as unsigned: code page 866 order.
        std::string fa = foldName(a.name), fb = foldName(b.name);
        return fa != fb ? fa < fb : a.name < b.name;
    });
    return found;
}

}  // namespace vtx
