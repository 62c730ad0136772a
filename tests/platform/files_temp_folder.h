// A temporary folder per test, laid out like a small machine: "prog" holds
// the program file "veritrax" and is drives A: and B:, "home" is drive C:
// and the folder the program starts in. Tests write and read host files in
// it directly, and build the FileSystem on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/host_file_system.h"
#include "support/host_files.h"

namespace vtx::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vtx-files-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = std::filesystem::canonical(pattern);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            // Folders a test made read-only must be writable again to go.
            for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
                if (entry.is_directory(ignored))
                    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                                 std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(path_, ignored);
        }
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty()) << "no temporary folder";
        prog = temp.path() / "prog";
        home = temp.path() / "home";
        std::filesystem::create_directories(prog);
        std::filesystem::create_directories(home);
        putHostFile(prog, "veritrax", "");
        files = std::make_unique<FileSystem>(HostPlaces{(prog / "veritrax").string(), home.string(), home.string()});
    }

    // A file in the home folder (drive C:, the current directory).
    void put(std::string_view relative, std::string_view bytes) { putHostFile(home, relative, bytes); }
    std::string bytesOf(std::string_view relative) const { return hostFileBytes(home / relative); }

    TempFolder temp;
    std::filesystem::path prog;
    std::filesystem::path home;
    std::unique_ptr<FileSystem> files;
};

}  // namespace vtx::test
