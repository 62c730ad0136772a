// Reading the names in a host folder, one at a time, for the file layer's
// own searches (matching a path part, listing a mask). "." and ".." are
// never returned.
#pragma once

#include <dirent.h>
#include <string>
#include <string_view>

namespace vtx {

class HostFolderReader {
public:
    explicit HostFolderReader(const std::string& folder) : dir_(::opendir(folder.c_str())) {}
    HostFolderReader(const HostFolderReader&) = delete;
    HostFolderReader& operator=(const HostFolderReader&) = delete;
    ~HostFolderReader() {
        if (dir_) ::closedir(dir_);
    }

    bool isOpen() const { return dir_ != nullptr; }

    // The next name; false when there are no more.
    bool next(std::string_view& name) {
        while (dir_) {
            dirent* entry = ::readdir(dir_);
            if (!entry) return false;
            name = entry->d_name;
            if (name != "." && name != "..") return true;
        }
        return false;
    }

private:
    DIR* dir_;
};

}  // namespace vtx
