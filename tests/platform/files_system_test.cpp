// The file layer on a temporary folder: paths found without regard to
// capitals, the drive table, current directories, and the file operations.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

using namespace vtx::test;

std::string readAll(HostFile file) {
    std::string all, line;
    while (file.readLine(line)) all += line + "|";
    return all;
}

TEST_F(FilesTest, FindsExistingFilesWithoutRegardToCapitals) {
    put("NL8.FNT", "font");
    put("logd/NEC.VTX", "logic");
    putHostFile(prog, "NL14.FNT", "prog font");
    const std::pair<const char*, std::filesystem::path> cases[] = {
        {"NL8.FNT", home / "NL8.FNT"},
        {"nl8.fnt", home / "NL8.FNT"},
        {"logd\\nec.vtx", home / "logd/NEC.VTX"},
        {"LOGD/Nec.Vtx", home / "logd/NEC.VTX"},
        {"C:\\LOGD\\NEC.VTX", home / "logd/NEC.VTX"},
        {"c:logd\\nec.vtx", home / "logd/NEC.VTX"},
        {"a:\\nl14.fnt", prog / "NL14.FNT"},
        {"B:NL14.FNT", prog / "NL14.FNT"},
        {"logd\\..\\logd\\.\\NEC.VTX", home / "logd/NEC.VTX"},
    };
    test::forEachCase(cases, test::firstOf, [&](const auto& row) {
        const auto& [dos, host] = row;
        auto found = files->existingHostPath(dos);
        ASSERT_TRUE(found) << dos;
        EXPECT_EQ(*found, host.string()) << dos;
    });
    EXPECT_EQ(readAll(files->openForReading("logd\\Nec.vtx")), "logic|");
}

TEST_F(FilesTest, ExactSpellingWinsOverOtherCapitals) {
    put("a.txt", "small");
    put("A.TXT", "capital");
    EXPECT_EQ(readAll(files->openForReading("A.TXT")), "capital|");
    EXPECT_EQ(readAll(files->openForReading("a.txt")), "small|");
    // Neither spelling: the first name in byte order.
    EXPECT_EQ(readAll(files->openForReading("A.txt")), "capital|");
}

TEST_F(FilesTest, NamesThatDoNotExistAreNotFound) {
    put("logd/nec.vtx", "");
    for (const char* dos : {"nec.vtx", "logd\\nec.vt", "nologd\\nec.vtx", "D:\\nec.vtx", "logd\\nec.vtx\\x", ""}) {
        EXPECT_FALSE(files->existingHostPath(dos)) << dos;
        HostFile file = files->openForReading(dos);
        EXPECT_FALSE(file.isOpen()) << dos;
        EXPECT_TRUE(file.notFound()) << dos;
    }
    // A NUL inside a name never shortens it to the part before the NUL.
    const std::string withNul("logd\\nec.vtx\0.bak", 17);
    EXPECT_FALSE(files->existingHostPath(withNul));
    EXPECT_FALSE(files->openForReading(withNul).isOpen());
    EXPECT_FALSE(files->create(std::string("new\0.txt", 8)).isOpen());
    EXPECT_FALSE(std::filesystem::exists(home / "new"));
}

TEST_F(FilesTest, NewNamesAreCreatedAsWrittenAndExistingOnesReused) {
    std::filesystem::create_directories(home / "LogData");
    HostFile made = files->create("logdata\\New.Prt");
    ASSERT_TRUE(made.isOpen());
    EXPECT_TRUE(made.writeLine("one"));
    EXPECT_TRUE(made.close());
    EXPECT_EQ(hostFileBytes(home / "LogData/New.Prt"), "one\r\n");

    // Writing under other capitals rewrites the file that exists.
    HostFile again = files->create("LOGDATA\\NEW.PRT");
    ASSERT_TRUE(again.isOpen());
    EXPECT_TRUE(again.writeLine("two"));
    EXPECT_TRUE(again.close());
    EXPECT_EQ(hostNames(home / "LogData"), std::vector<std::string>{"New.Prt"});
    EXPECT_EQ(hostFileBytes(home / "LogData/New.Prt"), "two\r\n");

    EXPECT_EQ(files->newHostPath("вывод.prt"_cp866), (home / "вывод.prt").string());
    EXPECT_FALSE(files->newHostPath("nofolder\\x.prt")) << "folders on the way must exist";
    EXPECT_FALSE(files->newHostPath("*.prt")) << "wildcards are no file name";
    EXPECT_FALSE(files->newHostPath("a\x01.prt"));
}

TEST_F(FilesTest, AppendingAddsToTheEndAndCreatesMissingFiles) {
    for (const char* line : {"first", "second"}) {
        HostFile file = files->openForAppending("log.txt");
        ASSERT_TRUE(file.isOpen());
        EXPECT_TRUE(file.writeLine(line));
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(bytesOf("log.txt"), "first\r\nsecond\r\n");
}

TEST_F(FilesTest, HostPathsBypassTheDriveTable) {
    put("deep/Name.TXT", "x");
    std::string dos = utf8ToCp866((home / "DEEP" / "name.txt").string());
    auto found = files->existingHostPath(dos);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (home / "deep/Name.TXT").string());
}

TEST_F(FilesTest, DriveTableHasThreeDrives) {
    EXPECT_EQ(files->driveCount(), 3);
    EXPECT_EQ(files->lastDrive(), 'C');
    EXPECT_EQ(files->currentDrive(), 'C');
    EXPECT_EQ(files->currentDirectory(), "C:\\");
    EXPECT_EQ(files->currentDirectory('a'), "A:\\");
    EXPECT_EQ(files->currentDirectory('B'), "B:\\");
    EXPECT_EQ(files->currentDirectory('D'), "");
    EXPECT_EQ(files->programPath(), "A:\\veritrax");
    EXPECT_EQ(files->programDirectory(), "A:\\");
    EXPECT_TRUE(files->fileExists("A:\\VERITRAX"));
    EXPECT_TRUE(files->directoryExists("C:\\"));
    EXPECT_FALSE(files->directoryExists("D:\\"));
    EXPECT_FALSE(files->makeDirectory("D:\\X"));
}

TEST_F(FilesTest, DirectoriesAreMadeEnteredAndLeft) {
    EXPECT_TRUE(files->makeDirectory("C:\\Veritrax"));
    EXPECT_FALSE(files->makeDirectory("c:\\VERITRAX")) << "exists already";
    EXPECT_TRUE(files->changeDirectory("c:\\veritrax"));
    EXPECT_EQ(files->currentDirectory(), "C:\\Veritrax") << "the host's spelling";
    EXPECT_TRUE(files->makeDirectory("LOGDATA"));
    EXPECT_TRUE(std::filesystem::is_directory(home / "Veritrax/LOGDATA"));
    EXPECT_TRUE(files->changeDirectory("logdata"));
    EXPECT_EQ(files->currentDirectory(), "C:\\Veritrax\\LOGDATA");
    EXPECT_EQ(files->hostCurrentDirectory(), (home / "Veritrax/LOGDATA").string());

    // Relative names now start here.
    HostFile file = files->create("x.vtx");
    ASSERT_TRUE(file.isOpen());
    file.close();
    EXPECT_TRUE(std::filesystem::exists(home / "Veritrax/LOGDATA/x.vtx"));
    EXPECT_TRUE(files->fileExists("\\VERITRAX\\LOGDATA\\X.VTX"));

    // ".." never climbs above the drive's root.
    EXPECT_TRUE(files->changeDirectory("..\\..\\..\\.."));
    EXPECT_EQ(files->currentDirectory(), "C:\\");
    EXPECT_FALSE(files->changeDirectory("nowhere"));
    EXPECT_FALSE(files->changeDirectory("veritrax\\logdata\\x.vtx")) << "a file is no folder";
    EXPECT_EQ(files->currentDirectory(), "C:\\");
}

TEST_F(FilesTest, EachDriveKeepsItsCurrentDirectory) {
    std::filesystem::create_directories(prog / "DISK");
    std::filesystem::create_directories(home / "WORK");
    EXPECT_TRUE(files->changeDirectory("WORK"));
    EXPECT_TRUE(files->changeDirectory("A:\\DISK"));
    EXPECT_EQ(files->currentDrive(), 'A') << "entering a folder on A: selects A:";
    EXPECT_EQ(files->currentDirectory(), "A:\\DISK");
    EXPECT_EQ(files->currentDirectory('C'), "C:\\WORK");
    EXPECT_EQ(files->currentDirectory('B'), "B:\\") << "B: shares A:'s folder, not its current directory";
    EXPECT_TRUE(files->changeDirectory("C:"));
    EXPECT_EQ(files->currentDirectory(), "C:\\WORK");
    EXPECT_TRUE(files->changeDirectory("A:"));
    EXPECT_EQ(files->currentDirectory(), "A:\\DISK");
}

TEST_F(FilesTest, StartingOutsideEveryDriveKeepsAHostDirectory) {
    std::filesystem::create_directories(temp.path() / "elsewhere");
    FileSystem outside(HostPlaces{(prog / "veritrax").string(), home.string(), (temp.path() / "elsewhere").string()});
    EXPECT_EQ(outside.currentDrive(), 0);
    EXPECT_EQ(outside.currentDirectory(), utf8ToCp866((temp.path() / "elsewhere").string()));
    putHostFile(temp.path(), "elsewhere/veritrax.cfg", "x");
    EXPECT_TRUE(outside.fileExists("VERITRAX.CFG"));
    EXPECT_TRUE(outside.changeDirectory(utf8ToCp866(home.string())));
    EXPECT_EQ(outside.currentDrive(), 'C') << "a host path inside a drive is that drive";
}

TEST_F(FilesTest, EraseAndRenameWorkOnFilesOnly) {
    put("old.txt", "x");
    put("taken.txt", "y");
    std::filesystem::create_directories(home / "folder");
    EXPECT_FALSE(files->rename("OLD.TXT", "taken.txt")) << "an existing name is not replaced";
    EXPECT_TRUE(files->rename("OLD.TXT", "New.txt"));
    EXPECT_EQ(bytesOf("New.txt"), "x");
    EXPECT_FALSE(files->rename("old.txt", "other.txt"));
    EXPECT_TRUE(files->erase("NEW.TXT"));
    EXPECT_FALSE(files->erase("new.txt"));
    EXPECT_FALSE(files->erase("folder"));
    EXPECT_TRUE(std::filesystem::is_directory(home / "folder"));
    files->faults().failRename = true;
    EXPECT_FALSE(files->rename("taken.txt", "free.txt"));
    EXPECT_EQ(bytesOf("taken.txt"), "y");
}

TEST_F(FilesTest, OnlyPlainFilesAndDevicesOpen) {
    std::filesystem::create_directories(home / "folder");
    EXPECT_FALSE(files->openForReading("folder").isOpen());
    EXPECT_FALSE(files->create("folder").isOpen());
    // A named pipe without a writer would block a plain open forever.
    ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(files->openForReading("pipe").isOpen());
    EXPECT_FALSE(files->create("PIPE").isOpen());
}

TEST(FilesHostPlaces, TheRunningProgramFindsItself) {
    HostPlaces places = hostPlacesOfThisProcess();
    EXPECT_EQ(hostNameOf(places.executable), "test_platform");
    EXPECT_FALSE(places.home.empty());
    FileSystem files(places);
    EXPECT_EQ(files.programPath(), "A:\\test_platform");
    EXPECT_TRUE(files.fileExists(files.programPath()));
    EXPECT_TRUE(files.fileExists("a:\\TEST_PLATFORM"));
}

TEST(FilesHostPlaces, HostPathsAreTidied) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/a/b/../c/./d/", "/x", "/a/c/d"},
        {"rel/x", "/base", "/base/rel/x"},
        {"../..", "/base", "/"},
        {"", "/base", "/base"},
        {"//a//b", "/x", "/a/b"},
    };
    test::forEachCase(cases, test::firstOf, [&](const auto& row) {
        const auto& [path, base, normal] = row;
        EXPECT_EQ(normalHostPath(path, base), normal) << path;
    });
    EXPECT_EQ(hostFolderOf("/opt/vtx/veritrax"), "/opt/vtx");
    EXPECT_EQ(hostFolderOf("/veritrax"), "/");
    EXPECT_EQ(hostFolderOf("veritrax"), "");
    EXPECT_EQ(hostNameOf("/opt/vtx/veritrax"), "veritrax");
}

}  // namespace
}  // namespace vtx
