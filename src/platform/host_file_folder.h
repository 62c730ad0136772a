// Reading the names in a host folder, one at a time, for the file layer's
// own searches (matching a path part, listing a mask). "." and ".." are
// never returned. The names come straight from the kernel into a buffer of
// the reader's own: a search allocates nothing, so looking a name up does
// not grow and shrink the heap each time.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vtx {

class HostFolderReader {
public:
    explicit HostFolderReader(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK)) {}
    HostFolderReader(const HostFolderReader&) = delete;
    HostFolderReader& operator=(const HostFolderReader&) = delete;
    ~HostFolderReader() {
        if (fd_ >= 0) ::close(fd_);
    }

    bool isOpen() const { return fd_ >= 0; }

    // The next name; false when there are no more.
    bool next(std::string_view& name) {
        while (fd_ >= 0) {
            if (at_ >= filled_) {
                ssize_t got = ::getdents64(fd_, buffer_, sizeof buffer_);
                if (got <= 0) return false;
                filled_ = std::size_t(got);
                at_ = 0;
            }
            const auto* entry = reinterpret_cast<const dirent64*>(buffer_ + at_);
            at_ += entry->d_reclen;
            name = entry->d_name;
            if (name != "." && name != "..") return true;
        }
        return false;
    }

private:
    int fd_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    alignas(dirent64) char buffer_[8192];
};

}  // namespace vtx
