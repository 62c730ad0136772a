// What a hand-written file may cost: devices, pipes and endless files named
// where a file is read (directly, or through a link) are refused, as are a
// line or a file beyond the bounds; the configuration, the logic and the
// alias file all read through here.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "logic/config.h"
#include "logic/source_file.h"
#include "platform/files_temp_folder.h"

namespace vtx {
namespace {

using namespace vtx::test;

class SourceLimits : public FilesTest {};

TEST_F(SourceLimits, OnlyPlainFilesAreRead) {
    ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", home / "veritrax.cfg");
    const char* names[] = {"/dev/zero", "/dev/urandom", "/dev/null", "pipe", "veritrax.cfg"};
    int tried = 0;
    for (const char* name : names) {
        if (name[0] == '/' && !std::filesystem::exists(name)) continue;
        SourceFile file(*files, name);
        EXPECT_FALSE(file.isOpen()) << name;
        EXPECT_EQ(file.error(), EINVAL) << name;
        ++tried;
    }
    // The configuration that is a device: every setting keeps its default.
    Configuration config = defaultConfiguration("A:\\veritrax");
    const Configuration defaults = config;
    loadConfiguration(config, *files);
    EXPECT_EQ(config.logicFile, defaults.logicFile);
    std::printf("[ figures ] devices and pipes tried: %d\n", tried);
}

TEST_F(SourceLimits, ALineOrAFileBeyondTheBoundsIsRefused) {
    put("long-line.vtx", "[Title]\r\nName=" + std::string(kMaxSourceLine, 'x') + "\r\n");
    EXPECT_TRUE(SourceFile(*files, "long-line.vtx").tooLarge());
    put("just-fits.vtx", "[Title]\r\nName=" + std::string(kMaxSourceLine - 100, 'x') + "\r\n");
    EXPECT_TRUE(SourceFile(*files, "just-fits.vtx").isOpen());

    std::string big;
    const std::string line = std::string(99, 'a') + "\n";
    while (big.size() <= kMaxSourceFile) big += line;
    put("large.vtx", big);
    EXPECT_TRUE(SourceFile(*files, "large.vtx").tooLarge());
}

}  // namespace
}  // namespace vtx
