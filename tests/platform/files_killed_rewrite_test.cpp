// A rewrite killed at any instant: the writer runs in a child process that
// the fault plan kills at step k, for every k until the rewrite gets through.
// After each kill the next start's tidy-up runs, and then every name of the
// file holds the old content or the new one, whole, and no temporary file
// or journal is left. Also: stale temporary files of a killed writer go at
// the next save in their folder, one a living writer holds stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using namespace vtx::test;

// Several blocks of content, so that the writes are several steps.
std::string content(char fill, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) text += std::string(60, char(fill + i % 7)) + "\r\n";
    return text;
}

const std::string kOld = content('a', 30000);
const std::string kNew = content('K', 21000);

// The rewrite in a child killed at step `k`; true when the child was killed.
bool rewriteKilledAt(const HostPlaces& places, int k) {
    pid_t child = ::fork();
    if (child == 0) {
        FileSystem own(places);
        own.faults().stepsBeforeKill = k;
        AtomicFile out(own, "first.prt", Naming::NameItself);
        bool ok = out.file().write(kNew) && out.commit().ok();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << k;
    return false;
}

struct Case {
    const char* name;
    bool secondLink;
};

TEST_F(FilesTest, AKilledRewriteLeavesTheOldOrTheNewContentWhole) {
    const HostPlaces places{(prog / "veritrax").string(), home.string(), home.string()};
    test::forEachCase({Case{"two links", true}, Case{"one name", false}}, &Case::name, [&](const Case& c) {
        int kills = 0, newAfterKill = 0;
        for (int k = 0; k < 200; ++k) {
            put("first.prt", kOld);
            std::filesystem::remove(home / "second.prt");
            if (c.secondLink) std::filesystem::create_hard_link(home / "first.prt", home / "second.prt");
            const bool killed = rewriteKilledAt(places, k);
            tidyFolder(home.string());  // what the next start does
            const std::string now = bytesOf("first.prt");
            EXPECT_TRUE(now == kOld || now == kNew) << c.name << ": killed at step " << k << ", " << now.size() << " bytes";
            if (c.secondLink) {
                EXPECT_EQ(bytesOf("second.prt"), now) << c.name << ": step " << k;
            }
            std::vector<std::string> expected{"first.prt"};
            if (c.secondLink) expected.push_back("second.prt");
            EXPECT_EQ(hostNames(home), expected) << c.name << ": step " << k;
            if (!killed) {
                EXPECT_EQ(now, kNew) << c.name;
                break;
            }
            ++kills;
            if (now == kNew) ++newAfterKill;
        }
        EXPECT_GT(kills, 3) << c.name << ": the rewrite must pass several steps";
        std::printf("[ figures ] %s: killed at each of %d steps, %d of them left the new content\n", c.name, kills,
                    newAfterKill);
    });
}

TEST_F(FilesTest, StaleTemporaryFilesGoAtTheNextSaveInTheirFolder) {
    put(".~123prft-killed00.tmp", kOld);  // left by a writer that died
    put(".~123prft-living00.tmp", "being written");
    int living = ::open((home / ".~123prft-living00.tmp").c_str(), O_RDONLY);
    ASSERT_GE(living, 0);
    ASSERT_EQ(::flock(living, LOCK_EX), 0);  // as a living writer holds its file
    put("other.cfg", "x");

    AtomicFile out(*files, "saved.cfg");
    ASSERT_TRUE(out.file().write("new"));
    ASSERT_TRUE(out.commit().ok());
    EXPECT_EQ(hostNames(home), (std::vector<std::string>{".~123prft-living00.tmp", "other.cfg", "saved.cfg"}));
    ::close(living);
    tidyFolder(home.string());
    EXPECT_EQ(hostNames(home), (std::vector<std::string>{"other.cfg", "saved.cfg"}));
}

}  // namespace
}  // namespace vtx
