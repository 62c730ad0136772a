// The file picker against a temporary folder (drive C: is its home folder):
// the four verdicts, masks without regard to capitals, the list of files,
// folders and drives, and moving through folders and drives.
#include <gtest/gtest.h>

#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "tui/file_picker.h"
#include "tui_test_kit.h"

namespace vtx {
namespace {

using test::Rows;

class FilePickerTest : public test::FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        put("protocol/Proof1.PRT", "1");
        put("protocol/proof2.prt", "2");
        put("protocol/notes.txt", "n");
        put("protocol/old/x.prt", "x");
        std::filesystem::create_directories(home / "protocol" / "Sub");
        std::filesystem::create_directories(home / "empty");
        put("top.prt", "t");
    }

    FilePick pick(const char* text, const char* keys) {
        t.backend.press(keys);
        return pickFile(t.kit, *files, text, options);
    }

    test::TestKit t;
    FilePickerOptions options{{10, 5, 51, 15}, PickColours{}};
};

TEST_F(FilePickerTest, TypedNamesAreTakenAsTheyAreAndJudged) {
    struct Case {
        const char* name;
        FileStatus status;
    };
    const Case cases[] = {
        {"protocol\\proof1.prt", FileStatus::Exists},
        {"PROTOCOL\\PROOF2.PRT", FileStatus::Exists},
        {"C:\\protocol/old\\X.PRT", FileStatus::Exists},
        {"top.prt", FileStatus::Exists},
        {"nosuch\\new.prt", FileStatus::NoDirectory},
        {"D:\\new.prt", FileStatus::NoDirectory},
        {"top.prt\\new.prt", FileStatus::NoDirectory},  // a file is no folder
        {"protocol\\new.prt", FileStatus::NewFile},
        {"C:new.prt", FileStatus::NewFile},
        {"new.prt", FileStatus::NewFile},
        {"protocol\\", FileStatus::NoSuchFile},
        {"C:", FileStatus::NoSuchFile},
        {"protocol", FileStatus::NoSuchFile},  // the name of a folder
        {"", FileStatus::NoSuchFile},
        {"bad\x01name", FileStatus::NoSuchFile},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        EXPECT_EQ(judgeFileName(*files, c.name), c.status) << c.name;
        FilePick p = pickFile(t.kit, *files, c.name, options);
        EXPECT_EQ(p.name, c.name) << "unchanged";
        EXPECT_EQ(p.status, c.status) << c.name;
        EXPECT_EQ(p.key, keys::Enter) << c.name;
    });
    EXPECT_FALSE(t.backend.presented()) << "no list for a typed name";
}

TEST_F(FilePickerTest, AMaskListsFilesFoldersAndDrives) {
    t.backend.snapshot();
    FilePick p = pick("protocol\\*.PRT", "Enter");
    EXPECT_EQ(t.backend.snapshots()[0].text({10, 5, 51, 10}), (Rows{
        "╒══════════ C:\\protocol\\*.PRT ═══════════╕",
        "│ Proof1.PRT          proof2.prt         │",
        "│ ..\\                 old\\               │",
        "│ Sub\\                A:                 │",
        "│ B:                  C:                 │",
        "│                                        │",
    }));
    EXPECT_EQ(p.name, "C:\\protocol\\Proof1.PRT");
    EXPECT_EQ(p.status, FileStatus::Exists);
    EXPECT_TRUE(p.taken());
}

TEST_F(FilePickerTest, ChoosingFoldersAndDrivesListsThem) {
    struct Case {
        const char* keys;
        const char* name;
    };
    const Case cases[] = {
        {"Right Tab", "C:\\protocol\\proof2.prt"},
        {"Down Right Enter Enter", "C:\\protocol\\old\\x.prt"},  // into old\ .
        {"Down Enter Enter", "C:\\top.prt"},                     // up with ..\ .
        {"Down Right Enter Enter Enter", "C:\\protocol\\old\\x.prt"},
        {"End Enter Home Enter", "C:\\top.prt"},                 // C: lists its current directory
    };
    test::forEachCase(cases, &Case::keys, [&](const Case& c) {
        test::TestKit fresh;
        fresh.backend.press(c.keys);
        FilePick p = pickFile(fresh.kit, *files, "protocol\\*.prt", options);
        EXPECT_EQ(p.name, c.name) << c.keys;
        EXPECT_EQ(p.status, FileStatus::Exists) << c.keys;
        EXPECT_EQ(p.key, std::string_view(c.keys).ends_with("Tab") ? keys::Tab : keys::Enter) << c.keys;
    });
}

TEST_F(FilePickerTest, TheDriveOfTheProgramAndTypeAhead) {
    t.kit.pickSearch = PickSearch::Prefix;
    t.backend.press("End Up");  // A: in the root list of C:, two columns: top.prt empty\ protocol\ A: B: C:
    t.backend.snapshot();
    t.backend.press("Enter");  // A: holds the program only
    t.backend.snapshot();
    t.backend.type("c");       // type-ahead to "C:"
    t.backend.press("Enter");
    t.backend.type("p");       // "protocol\"
    t.backend.press("Enter");
    t.backend.type("pROOF2");
    FilePick p = pick("C:\\*.prt", "Enter");
    const auto& shots = t.backend.snapshots();
    EXPECT_EQ(shots[1].text({10, 5, 51, 7}), (Rows{
        "╒═══════════════ A:\\*.prt ═══════════════╕",
        "│ A:                  B:                 │",
        "│ C:                                     │",
    }));
    EXPECT_EQ(p.name, "C:\\protocol\\proof2.prt");
}

TEST_F(FilePickerTest, MasksThatCannotBeListed) {
    EXPECT_EQ(pick("nosuch\\*.prt", "").status, FileStatus::NoDirectory);
    EXPECT_EQ(pick("D:*.prt", "").status, FileStatus::NoDirectory);
    EXPECT_FALSE(t.backend.presented());
    // Nothing matched and no subfolder: listed all the same, with ".." and
    // the drives to leave by.
    t.backend.press("");
    t.backend.snapshot();
    FilePick none = pick("empty\\*.prt", "Esc");
    EXPECT_EQ(none.status, FileStatus::NoSuchFile);
    EXPECT_EQ(none.name, "empty\\*.prt");
    EXPECT_EQ(t.backend.snapshots().back().text({10, 5, 51, 6}), (Rows{
        "╒════════════ C:\\empty\\*.prt ════════════╕",
        "│ ..\\                 A:                 │",
    }));
    FilePick out = pick("empty\\*.prt", "Enter Esc");
    EXPECT_FALSE(out.taken()) << "\"..\" led to the folder above, left with Esc";

    FilePick cancelled = pick("protocol\\*.prt", "Down Esc");
    EXPECT_FALSE(cancelled.taken());
    EXPECT_EQ(cancelled.key, keys::Esc);
    EXPECT_EQ(cancelled.name, "protocol\\*.prt") << "the text as given";
    EXPECT_EQ(cancelled.status, FileStatus::NoSuchFile);
}

TEST_F(FilePickerTest, FullFolderNames) {
    EXPECT_EQ(fullFolderName(*files, ""), "C:\\");
    EXPECT_EQ(fullFolderName(*files, "protocol\\old\\..\\Sub"), "C:\\protocol\\Sub\\");
    EXPECT_EQ(fullFolderName(*files, "c:\\protocol\\..\\..\\empty"), "C:\\empty\\") << "never above the root";
    EXPECT_EQ(fullFolderName(*files, "A:"), "A:\\");
    EXPECT_EQ(fullFolderName(*files, "nosuch"), "");
    EXPECT_EQ(fullFolderName(*files, "D:\\"), "");
}

}  // namespace
}  // namespace vtx
