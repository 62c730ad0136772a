// Host files as tests write and read them directly, beside the program's
// own file layer: a file's bytes put in place or read whole, and the names
// a folder holds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vtx::test {

// Writes bytes to a host file below `root`, making the folders on the way.
inline void putHostFile(const std::filesystem::path& root, std::string_view relative, std::string_view bytes) {
    std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The whole content of a host file; nothing when it cannot be read.
inline std::string hostFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of a host folder, sorted, to see that no temporary file stayed.
inline std::vector<std::string> hostNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vtx::test
