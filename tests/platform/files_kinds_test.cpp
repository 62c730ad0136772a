// What a path names, as the existence checks see it: plain files, folders
// and symbolic links to either (followed, also when found in other
// capitals), links that lead nowhere, and paths that name a folder without
// naming an entry of it.
#include <gtest/gtest.h>

#include "platform/files_temp_folder.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using namespace vtx::test;

TEST_F(FilesTest, EachPathIsAFileAFolderOrNothing) {
    put("logd/nec.vtx", "logic");
    put("plain.txt", "text");
    std::filesystem::create_symlink(home / "plain.txt", home / "file-link");
    std::filesystem::create_symlink(home / "logd", home / "folder-link");
    std::filesystem::create_symlink(home / "gone", home / "dangling");
    enum Kind { Nothing, File, Folder };
    const std::pair<const char*, Kind> cases[] = {
        {"plain.txt", File},
        {"logd", Folder},
        {"logd\\nec.vtx", File},
        {"file-link", File},
        {"FILE-LINK", File},
        {"folder-link", Folder},
        {"Folder-Link\\NEC.VTX", File},
        {"dangling", Nothing},
        {"dangling\\x", Nothing},
        {"plain.txt\\x", Nothing},
        {"plain.txt\\..", Nothing},
        {"logd\\..", Folder},
        {"C:\\", Folder},
        {"C:", Folder},
        {".", Folder},
        {"..\\..", Folder},
        {"A:\\veritrax", File},
        {"/", Folder},
    };
    test::forEachCase(cases, test::firstOf, [&](const auto& row) {
        const auto& [dos, kind] = row;
        EXPECT_EQ(files->fileExists(dos), kind == File) << dos;
        EXPECT_EQ(files->directoryExists(dos), kind == Folder) << dos;
    });
}

}  // namespace
}  // namespace vtx
