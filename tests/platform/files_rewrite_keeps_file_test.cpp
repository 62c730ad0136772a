// A rewrite leaves the file what it was apart from its content: its owner,
// group and mode, and, for a file with several names, the file itself, so
// that every name sees the new content.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/files_temp_folder.h"

namespace vtx {
namespace {

using namespace vtx::test;

const std::string kOld = "old content\r\n";

ReplaceResult replaceWith(FileSystem& files, std::string_view name, int lines) {
    AtomicFile replacement(files, name);
    for (int i = 0; i < lines; ++i) replacement.file().writeLine("new line " + std::to_string(i));
    return replacement.commit();
}

struct stat statOf(const std::filesystem::path& path) {
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST_F(FilesTest, ARewriteKeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the super-user may give a file to another owner";
    put("owned.cfg", kOld);
    ASSERT_EQ(::chown((home / "owned.cfg").c_str(), 4321, 4322), 0);
    ASSERT_EQ(::chmod((home / "owned.cfg").c_str(), 02640), 0);
    ASSERT_TRUE(replaceWith(*files, "owned.cfg", 1).ok());
    struct stat st = statOf(home / "owned.cfg");
    EXPECT_EQ(bytesOf("owned.cfg"), "new line 0\r\n");
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(st.st_mode & 07777, 02640u) << "the set-group bit survives the change of owner";
}

TEST_F(FilesTest, AFileWithSeveralNamesIsRewrittenInPlace) {
    put("first.cfg", kOld);
    std::filesystem::create_hard_link(home / "first.cfg", home / "second.cfg");
    const ino_t inode = statOf(home / "first.cfg").st_ino;
    ASSERT_TRUE(replaceWith(*files, "first.cfg", 2).ok());
    EXPECT_EQ(bytesOf("second.cfg"), "new line 0\r\nnew line 1\r\n") << "the other name sees the new content";
    EXPECT_EQ(bytesOf("first.cfg"), bytesOf("second.cfg"));
    EXPECT_EQ(statOf(home / "first.cfg").st_ino, inode);
    EXPECT_EQ(statOf(home / "first.cfg").st_nlink, 2u);
    EXPECT_EQ(hostNames(home), (std::vector<std::string>{"first.cfg", "second.cfg"}));
}

TEST_F(FilesTest, AFailedCopyInPlaceWritesTheOldContentBack) {
    put("first.cfg", kOld);
    std::filesystem::create_hard_link(home / "first.cfg", home / "second.cfg");
    // The three lines reach the temporary file; the copy into the file fails.
    files->faults().writesBeforeFailure = 3;
    ReplaceResult result = replaceWith(*files, "first.cfg", 3);
    files->faults() = {};
    EXPECT_EQ(result.status, ReplaceStatus::Failed);
    EXPECT_EQ(bytesOf("first.cfg"), kOld);
    EXPECT_EQ(bytesOf("second.cfg"), kOld);
    EXPECT_EQ(hostNames(home), (std::vector<std::string>{"first.cfg", "second.cfg"}));
}

// The host may report a copy done that the file does not hold: only reading
// the file back shows it, and the old content is written back.
TEST_F(FilesTest, ACopyInPlaceThatDoesNotReadBackAsWrittenIsUndone) {
    put("first.cfg", kOld);
    std::filesystem::create_hard_link(home / "first.cfg", home / "second.cfg");
    AtomicFile replacement(*files, "first.cfg");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(replacement.file().writeLine("new line " + std::to_string(i)));
    ASSERT_TRUE(replacement.file().flush()) << "the new content is whole in the temporary file";
    files->faults().loseWrites = true;
    ReplaceResult result = replacement.commit();
    files->faults() = {};
    EXPECT_EQ(result.status, ReplaceStatus::Failed);
    EXPECT_EQ(bytesOf("first.cfg"), kOld);
    EXPECT_EQ(bytesOf("second.cfg"), kOld);
    EXPECT_EQ(hostNames(home), (std::vector<std::string>{"first.cfg", "second.cfg"}));
}

}  // namespace
}  // namespace vtx
