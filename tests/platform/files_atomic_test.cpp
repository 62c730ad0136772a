// Replacing a file only when its new content is complete: a failure at any
// step leaves the old file byte for byte and no temporary file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using namespace vtx::test;

const std::string kOld = "old content\r\nwith two lines\r\n";

ReplaceResult replaceWith(FileSystem& files, std::string_view name, int lines) {
    AtomicFile replacement(files, name);
    if (!replacement.isOpen()) return replacement.commit();
    for (int i = 0; i < lines; ++i)
        if (!replacement.file().writeLine("new line " + std::to_string(i))) break;
    return replacement.commit();
}

TEST_F(FilesTest, ReplacesAFileAndKeepsItsNameAndMode) {
    put("VERITRAX.CFG", kOld);
    std::filesystem::permissions(home / "VERITRAX.CFG", std::filesystem::perms(0640));
    ReplaceResult result = replaceWith(*files, "veritrax.cfg", 2);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(bytesOf("VERITRAX.CFG"), "new line 0\r\nnew line 1\r\n");
    EXPECT_EQ(hostNames(home), std::vector<std::string>{"VERITRAX.CFG"});
    EXPECT_EQ(std::filesystem::status(home / "VERITRAX.CFG").permissions(), std::filesystem::perms(0640));
}

TEST_F(FilesTest, CreatesAFileThatDidNotExist) {
    EXPECT_TRUE(replaceWith(*files, "new.cfg", 1).ok());
    EXPECT_EQ(bytesOf("new.cfg"), "new line 0\r\n");
}

TEST_F(FilesTest, ReplacesTheTargetOfALink) {
    put("real.cfg", kOld);
    std::filesystem::create_symlink(home / "real.cfg", home / "link.cfg");
    EXPECT_TRUE(replaceWith(*files, "link.cfg", 1).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(home / "link.cfg"));
    EXPECT_EQ(bytesOf("real.cfg"), "new line 0\r\n");
}

TEST_F(FilesTest, AFailureAtAnyStepLeavesTheOldFile) {
    struct Case {
        const char* name;
        FaultInjection faults;
        ReplaceStatus status;
    };
    const Case cases[] = {
        {"first write", {.writesBeforeFailure = 0}, ReplaceStatus::Failed},
        {"a later write", {.writesBeforeFailure = 500}, ReplaceStatus::Failed},
        {"flush to disk", {.failSync = true}, ReplaceStatus::Failed},
        {"rename", {.failRename = true}, ReplaceStatus::Failed},
        {"temporary file", {.failCreate = true}, ReplaceStatus::NoTemporaryFile},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        put("keep.cfg", kOld);
        files->faults() = c.faults;
        ReplaceResult result = replaceWith(*files, "keep.cfg", 3000);
        files->faults() = {};
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(bytesOf("keep.cfg"), kOld) << c.name;
        EXPECT_EQ(hostNames(home), std::vector<std::string>{"keep.cfg"}) << c.name << ": no temporary file stays";
    });
}

TEST_F(FilesTest, DroppingAReplacementWithoutCommitKeepsTheOldFile) {
    put("keep.cfg", kOld);
    {
        AtomicFile replacement(*files, "keep.cfg");
        ASSERT_TRUE(replacement.isOpen());
        replacement.file().writeLine("half");
    }
    EXPECT_EQ(bytesOf("keep.cfg"), kOld);
    EXPECT_EQ(hostNames(home), std::vector<std::string>{"keep.cfg"});
}

TEST_F(FilesTest, AMissingFolderGivesNoTemporaryFile) {
    ReplaceResult result = replaceWith(*files, "nofolder\\x.cfg", 1);
    EXPECT_EQ(result.status, ReplaceStatus::NoTemporaryFile);
    std::filesystem::create_directories(home / "dir.cfg");
    EXPECT_EQ(replaceWith(*files, "dir.cfg", 1).status, ReplaceStatus::NoTemporaryFile) << "a folder is not replaced";
    EXPECT_TRUE(std::filesystem::is_directory(home / "dir.cfg"));
}

TEST_F(FilesTest, AReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user; the fault plan covers this path";
    put("ro/keep.cfg", kOld);
    std::filesystem::permissions(home / "ro", std::filesystem::perms(0555));
    ReplaceResult result = replaceWith(*files, "ro\\keep.cfg", 2);
    EXPECT_EQ(result.status, ReplaceStatus::NoTemporaryFile);
    EXPECT_EQ(hostFileBytes(home / "ro/keep.cfg"), kOld);
    EXPECT_EQ(hostNames(home / "ro"), std::vector<std::string>{"keep.cfg"});
}

}  // namespace
}  // namespace vtx
