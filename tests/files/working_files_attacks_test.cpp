// The protocol folder attacked from outside: symbolic links planted under
// the working names (before the folder is claimed and while it is in use),
// files of another user there, another user's program holding the folder,
// and Save as onto the working names. Nothing outside the folder is ever
// written, no planted file is offered as the user's own work.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/files_fixture.h"
#include "files/protocol_recorder.h"
#include "files/working_files.h"
#include "platform/files_temp_folder.h"
#include "platform/host_file_system.h"

namespace vtx::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSecret = "the victim's own content\n";

class PlantedFolder : public vtx::test::FilesTest {
protected:
    void SetUp() override {
        vtx::test::FilesTest::SetUp();
        fs::create_directories(home / "protocol");
        victim = temp.path() / "victim";
        vtx::test::putHostFile(temp.path(), "victim", kSecret);
        fs::permissions(victim, fs::perms(0600));
    }
    void plant(std::string_view name) { fs::create_symlink(victim, home / "protocol" / name); }
    std::string victimBytes() const { return vtx::test::hostFileBytes(victim); }

    fs::path victim;
};

constexpr std::string_view kNames[] = {kRecordingFileName, kRedoFileName, kLockFileName};

TEST_F(PlantedFolder, ALinkUnderAnyWorkingNameRefusesTheFolder) {
    int tried = 0;
    for (std::string_view name : kNames) {
        plant(name);
        WorkingFiles work(*files, "protocol");
        EXPECT_EQ(work.claim(), WorkingFiles::Claim::Refused) << name;
        EXPECT_FALSE(work.recordingLeftBehind()) << name;
        EXPECT_EQ(work.refusedFile(), joinDosPath("protocol", name));
        EXPECT_FALSE(work.refusedAsOtherUsers());
        work.release();
        EXPECT_EQ(victimBytes(), kSecret) << name;
        EXPECT_TRUE(fs::is_symlink(home / "protocol" / name)) << "what was planted is not ours to remove";
        fs::remove(home / "protocol" / name);
        ++tried;
    }
    // A link that leads nowhere could make a new file wherever it points.
    fs::create_symlink(temp.path() / "made-elsewhere", home / "protocol" / std::string(kLockFileName));
    EXPECT_EQ(WorkingFiles(*files, "protocol").claim(), WorkingFiles::Claim::Refused);
    EXPECT_FALSE(fs::exists(temp.path() / "made-elsewhere"));
    std::printf("[ figures ] links tried before the claim: %d\n", tried + 1);
}

TEST_F(PlantedFolder, LinksPlantedWhileTheFolderIsInUseAreNeverWrittenThrough) {
    WorkingFiles work(*files, "protocol");
    ASSERT_EQ(work.claim(), WorkingFiles::Claim::Claimed);
    vtx::test::putHostFile(home, "protocol/&&&&&&&&.&&&", "recorded\r\n");
    fs::permissions(home / "protocol" / "&&&&&&&&.&&&", fs::perms(0600));

    int tried = 0;
    // The redo file: Undo's copy is refused.
    plant(kRedoFileName);
    EXPECT_EQ(work.copyRecordingToRedo().status, ReplaceStatus::Refused);
    ++tried;
    // Save as onto a link the user was not asked about.
    fs::create_symlink(victim, home / "chosen.prt");
    EXPECT_EQ(work.saveRecordingAs("chosen.prt").status, ReplaceStatus::Refused);
    ++tried;
    // The recording itself, replaced by a link: it is not read as ours.
    fs::remove(home / "protocol" / "&&&&&&&&.&&&");
    plant(kRecordingFileName);
    EXPECT_FALSE(work.saveRecordingAs("saved.prt").ok());
    EXPECT_FALSE(fs::exists(home / "saved.prt")) << "the victim's content was copied out";
    ++tried;
    // A new recording is refused rather than written through the link.
    Logic nec(*files, installedNec());
    ProtocolRecorder recorder(*files, nec.switches);
    EXPECT_FALSE(recorder.start(work.recordingFile(), nec.engine));
    ++tried;
    EXPECT_EQ(victimBytes(), kSecret);
    std::printf("[ figures ] links tried while in use: %d\n", tried);
}

TEST_F(PlantedFolder, TheWorkingNamesAreKnownInEveryForm) {
    WorkingFiles work(*files, "protocol");
    ASSERT_EQ(work.claim(), WorkingFiles::Claim::Claimed);
    vtx::test::putHostFile(home, "protocol/&&&&&&&&.&&&", "recorded\r\n");
    fs::create_hard_link(home / "protocol" / "&&&&&&&&.&&&", home / "hard.prt");
    for (const char* name : {"protocol\\&&&&&&&&.&&&", "PROTOCOL\\&&&&REDO.&&&", "protocol/&&&&lock.&&&",
                             "C:\\protocol\\&&&&&&&&.&&&", "hard.prt"})
        EXPECT_TRUE(work.isWorkingFile(name)) << name;
    for (const char* name : {"protocol\\noname.prt", "&&&&&&&&.&&&"}) EXPECT_FALSE(work.isWorkingFile(name)) << name;
}

// Another user: where the test runs as the super-user, a real second
// process under another user id, and files given to that user.
constexpr uid_t kOtherUser = 4321;

TEST_F(PlantedFolder, AnotherUsersRecordingIsNeverOfferedAsTheUsersOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs the super-user";
    vtx::test::putHostFile(home, "protocol/&&&&&&&&.&&&", "someone else's derivation\r\n");
    ASSERT_EQ(::chown((home / "protocol" / "&&&&&&&&.&&&").c_str(), kOtherUser, kOtherUser), 0);
    WorkingFiles work(*files, "protocol");
    EXPECT_EQ(work.claim(), WorkingFiles::Claim::Refused);
    EXPECT_FALSE(work.recordingLeftBehind());
    EXPECT_TRUE(work.refusedAsOtherUsers());
    EXPECT_EQ(work.refusedOwner(), kOtherUser);
    EXPECT_FALSE(work.refusedLock());
}

TEST_F(PlantedFolder, AnotherUsersProgramHoldingTheFolderIsNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs the super-user";
    // A shared folder, as /tmp is: everybody may write, nobody remove
    // another's files.
    fs::permissions(temp.path(), fs::perms(0755));
    fs::permissions(home, fs::perms(0755));
    fs::permissions(home / "protocol", fs::perms(01777));
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(3);
        FileSystem own(HostPlaces{(prog / "veritrax").string(), home.string(), home.string()});
        WorkingFiles theirs(own, "protocol");
        char byte = theirs.claim() == WorkingFiles::Claim::Claimed ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(done[0], &byte, 1);
        theirs.release();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y') << "the other user could not claim the folder";
    WorkingFiles mine(*files, "protocol");
    EXPECT_EQ(mine.claim(), WorkingFiles::Claim::Refused);
    EXPECT_TRUE(mine.refusedLock());
    EXPECT_TRUE(mine.refusedAsOtherUsers());
    EXPECT_EQ(mine.refusedOwner(), kOtherUser);
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(mine.claim(), WorkingFiles::Claim::Claimed) << "the folder is free once the other program has ended";
    mine.release();
}

}  // namespace
}  // namespace vtx::testing
