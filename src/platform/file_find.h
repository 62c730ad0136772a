// Directory searches: the entries of a folder whose names match a DOS mask
// ("logd\*.VTX", "protocol\*.prt", "C:\*.*"), without regard to capitals,
// filtered by kind, in a stable order (by name without regard to capitals).
// The callers are the logic system list, the file picker and the
// installer.
//
// Entries the program could not name are left out: names that code page
// 866 cannot spell, and hidden names (beginning with "."), among them "."
// and ".." — a picker that offers the parent folder adds it itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtx {

class FileSystem;

// What a search returns; the DOS archive attribute stands for plain files.
enum FindKinds : unsigned {
    kFindFiles = 1,
    kFindDirectories = 2,
    kFindAll = kFindFiles | kFindDirectories,
};

struct FoundFile {
    std::string name;  // code page 866, as the host spells it
    bool directory = false;
    std::uint64_t size = 0;
};

// An empty mask part ("logd\") matches every name. A folder that does not
// exist gives no entries.
std::vector<FoundFile> findFiles(const FileSystem& files, std::string_view mask, unsigned kinds);

}  // namespace vtx
