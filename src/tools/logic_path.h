// How the tools name a logic file given on their command line to the
// loader, which cuts a file name at the program's 79 bytes.
#pragma once

#include <string>

#include "platform/host_file_system.h"

namespace vtx {

// The path as a host path: relative ones from the working folder.
std::string hostPathOf(const std::string& path);

// The name under which the loader is given the file: the host path, or
// where that is longer than kMaxSectionName bytes the path relative to the
// working folder, when that is short enough and names the same file. Empty
// when there is no such name.
std::string loaderName(const FileSystem& files, const std::string& hostPath);

}  // namespace vtx
