// One file under two names: the same device and inode.
#pragma once

#include <string>
#include <sys/stat.h>

namespace vtx {

inline bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Both names exist and name one file (links followed).
inline bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sameFile(sa, sb);
}

}  // namespace vtx
