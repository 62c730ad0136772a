// A system installation: the programs in ".../bin", their data in
// ".../share/veritrax" seen as A: and never written to, and each user's
// configuration and folders in the XDG folders, behind a configuration of
// the current folder, which still wins.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "logic/config_paths.h"
#include "logic/user_configuration.h"
#include "platform/atomic_file.h"
#include "platform/files_temp_folder.h"
#include "platform/run_program.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using namespace vtx::test;
namespace fs = std::filesystem;

class SystemInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        root = temp.path();
        putHostFile(root, "usr/bin/veritrax", "");
        putHostFile(root, "usr/bin/matrix9", "");
        putHostFile(root, "usr/share/veritrax/LOGDATA/nec.vtx", "[Title]\r\n");
        putHostFile(root, "usr/share/veritrax/NL8.FNT", "font");
        putHostFile(root, "usr/share/veritrax/LOGDATA/derivdoc.tex", "\\input{new.tex}\r\n");
        fs::create_directory_symlink("LOGDATA", root / "usr/share/veritrax/logd");
        fs::create_directories(home() / "work");
    }
    fs::path home() const { return root / "home"; }
    fs::path data() const { return root / "usr/share/veritrax"; }
    fs::path userData() const { return home() / ".local/share/veritrax"; }
    fs::path userConfig() const { return home() / ".config/veritrax/veritrax.cfg"; }

    // The places of a program file; the user's folders as the process finds
    // them for a program with shared data.
    HostPlaces places(const fs::path& executable) const {
        HostPlaces p{executable.string(), home().string(), (home() / "work").string()};
        p.dataFolder = sharedDataFolderOf(executable.string());
        if (!p.dataFolder.empty()) {
            p.userConfigFolder = (home() / ".config/veritrax").string();
            p.userDataFolder = userData().string();
        }
        return p;
    }
    Configuration loaded(FileSystem& files, std::string& file) {
        Configuration config = defaultConfiguration(files.programPath());
        file = loadRunConfiguration(config, files);
        return config;
    }

    TempFolder temp;
    fs::path root;
};

TEST_F(SystemInstallation, ItsDataIsDriveAAndNothingWritesThere) {
    ASSERT_EQ(sharedDataFolderOf((root / "usr/bin/veritrax").string()), data().string());
    FileSystem files(places(root / "usr/bin/veritrax"));
    EXPECT_TRUE(files.systemInstallation());
    EXPECT_TRUE(files.fileExists("A:\\logd\\nec.vtx"));
    EXPECT_TRUE(files.fileExists("B:\\NL8.FNT"));
    // Every way of writing is refused, through a drive or a host path, the
    // replacing writer included.
    const std::string hostData = data().string();
    const std::string names[] = {"A:\\logd\\new.tex", "A:\\logd\\nec.vtx", hostData + "/LOGDATA/nec.vtx",
                                 hostData + "/fresh.prt"};
    test::forEachCase(names, test::itself, [&](const std::string& name) {
        EXPECT_FALSE(files.create(name).isOpen());
        EXPECT_FALSE(files.openForAppending(name).isOpen());
        AtomicFile replacement(files, name);
        EXPECT_FALSE(replacement.isOpen());
    });
    EXPECT_FALSE(files.erase("A:\\logd\\nec.vtx"));
    EXPECT_FALSE(files.rename("A:\\logd\\nec.vtx", "A:\\logd\\old.vtx"));
    EXPECT_FALSE(files.rename("C:\\work", "A:\\work"));
    EXPECT_FALSE(files.makeDirectory("A:\\EXPORT"));
    // Nor is the protocol's lock taken there, nor a file made through a
    // link that leads there.
    EXPECT_FALSE(files.newHostPath("A:\\PROTOCOL\\lock"));
    fs::create_directory_symlink(data() / "LOGDATA", home() / "work/link");
    EXPECT_FALSE(files.create("C:\\work\\link\\new.tex").isOpen());
    EXPECT_EQ(hostFileBytes(data() / "LOGDATA/nec.vtx"), "[Title]\r\n");
    EXPECT_EQ(hostNames(data() / "LOGDATA"), (std::vector<std::string>{"derivdoc.tex", "nec.vtx"}));
    EXPECT_EQ(hostNames(data()), (std::vector<std::string>{"LOGDATA", "NL8.FNT", "logd"}));
    // The user's own folders are written as ever.
    EXPECT_TRUE(files.create("C:\\work\\mine.prt").isOpen());
    // The printer driver named in A:\ is the program beside veritrax.
    EXPECT_EQ(hostProgramPath(files, "A:\\matrix9.exe"), (root / "usr/bin/matrix9").string());
}

TEST_F(SystemInstallation, WithoutAConfigurationHereTheUsersOwnIsReadAndSaved) {
    FileSystem files(places(root / "usr/bin/veritrax"));
    std::string file;
    Configuration config = loaded(files, file);
    EXPECT_EQ(file, userConfig().string());
    // The data from the installation, the user's files in the user's folders,
    // made on the way, for the user alone.
    EXPECT_EQ(config.logicFile, "A:\\logd\\nec.vtx");
    EXPECT_EQ(config.font8x8, "A:\\NL8.FNT");
    EXPECT_EQ(config.protocolDir, "C:\\.local\\share\\veritrax\\protocol\\");
    EXPECT_EQ(config.protocol, "C:\\.local\\share\\veritrax\\protocol\\new.prt");
    EXPECT_EQ(config.printFile, "C:\\.local\\share\\veritrax\\export\\new.tex");
    for (const char* folder : {"protocol", "export"}) {
        struct stat st{};
        ASSERT_EQ(::stat((userData() / folder).c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    // A new export folder gets the template around the export; one the user
    // has already keeps what the user made of it.
    EXPECT_EQ(hostFileBytes(userData() / "export/derivdoc.tex"), "\\input{new.tex}\r\n");
    putHostFile(userData(), "export/derivdoc.tex", "mine");
    // Save Config makes the user's configuration folder and writes there;
    // the next run reads it.
    config.viewStyle = 2;
    ASSERT_TRUE(saveRunConfiguration(config, files, file).ok());
    EXPECT_TRUE(fs::is_regular_file(userConfig()));
    FileSystem again(places(root / "usr/bin/veritrax"));
    EXPECT_EQ(loaded(again, file).viewStyle, 2);
    EXPECT_EQ(hostFileBytes(userData() / "export/derivdoc.tex"), "mine");
    EXPECT_FALSE(fs::exists(home() / "work/veritrax.cfg"));
}

TEST_F(SystemInstallation, AConfigurationInTheCurrentFolderWins) {
    putHostFile(userConfig().parent_path(), "veritrax.cfg", "[Files]\r\nLogic File=user.vtx\r\n");
    putHostFile(home(), "work/veritrax.cfg", "[Files]\r\nLogic File=here.vtx\r\n");
    FileSystem files(places(root / "usr/bin/veritrax"));
    std::string file;
    Configuration config = loaded(files, file);
    EXPECT_EQ(file, "veritrax.cfg");
    EXPECT_EQ(config.logicFile, "here.vtx");
    EXPECT_EQ(config.protocolDir, "protocol\\");
    EXPECT_EQ(config.printFile, "logd\\new.tex");
    EXPECT_FALSE(fs::exists(userData()));
}

TEST_F(SystemInstallation, AProgramWithItsDataBesideItHasNoUserFolders) {
    putHostFile(root, "own/veritrax", "");
    putHostFile(userConfig().parent_path(), "veritrax.cfg", "[Files]\r\nLogic File=user.vtx\r\n");
    FileSystem files(places(root / "own/veritrax"));
    EXPECT_FALSE(files.systemInstallation());
    std::string file;
    Configuration config = loaded(files, file);
    EXPECT_EQ(file, "veritrax.cfg");
    EXPECT_EQ(config.logicFile, "logd\\nec.vtx");
    EXPECT_EQ(config.protocolDir, "protocol\\");
    EXPECT_FALSE(fs::exists(userData()));
    EXPECT_TRUE(files.create("A:\\new.tex").isOpen());
}

}  // namespace
}  // namespace vtx
