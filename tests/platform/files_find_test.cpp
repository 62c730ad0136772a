// Directory searches with DOS masks.
#include <gtest/gtest.h>

#include "platform/file_find.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

using namespace vtx::test;

std::vector<std::string> namesOf(const std::vector<FoundFile>& found) {
    std::vector<std::string> names;
    for (const FoundFile& f : found) names.push_back(f.name + (f.directory ? "\\" : ""));
    return names;
}

class FilesFindTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        put("logd/nec.vtx", "12345");
        put("logd/PROP.VTX", "");
        put("logd/Modal.Vtx", "");
        put("logd/readme", "");
        put("logd/notes.vtx.bak", "");
        put("logd/.hidden.vtx", "");
        put("logd/вывод.vtx", "");
        put("logd/sub.vtx/inner", "");
        std::filesystem::create_directories(home / "logd/Archive");
    }
};

TEST_F(FilesFindTest, MatchesMasksWithoutRegardToCapitals) {
    struct Case {
        const char* mask;
        unsigned kinds;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"logd\\*.VTX", kFindFiles, {"Modal.Vtx", "nec.vtx", "PROP.VTX", "вывод.vtx"}},
        {"LOGD\\*." "vtx", kFindFiles, {"Modal.Vtx", "nec.vtx", "PROP.VTX", "вывод.vtx"}},
        {"logd\\*.vtx", kFindDirectories, {"sub.vtx\\"}},
        {"logd\\*.vtx", kFindAll, {"Modal.Vtx", "nec.vtx", "PROP.VTX", "sub.vtx\\", "вывод.vtx"}},
        {"logd\\*.", kFindAll, {"Archive\\", "readme"}},
        {"logd\\?EC.*", kFindFiles, {"nec.vtx"}},
        {"logd\\NEC.VTX", kFindFiles, {"nec.vtx"}},
        {"logd\\*.prt", kFindFiles, {}},
        {"nowhere\\*.*", kFindAll, {}},
        {"C:\\LOGD\\P*", kFindFiles, {"PROP.VTX"}},
    };
    test::forEachCase(cases, &Case::mask, [&](const Case& c) {
        std::vector<std::string> expected;
        for (const std::string& name : c.names) expected.push_back(utf8ToCp866(name));
        EXPECT_EQ(namesOf(findFiles(*files, c.mask, c.kinds)), expected) << c.mask;
    });
}

TEST_F(FilesFindTest, ReportsSizesAndSearchesTheCurrentDirectory) {
    ASSERT_TRUE(files->changeDirectory("LOGD"));
    auto found = findFiles(*files, "nec.*", kFindFiles);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].size, 5u);
    EXPECT_FALSE(found[0].directory);
    EXPECT_EQ(namesOf(findFiles(*files, "", kFindDirectories)), (std::vector<std::string>{"Archive\\", "sub.vtx\\"}));
}

TEST_F(FilesFindTest, LeavesOutNamesTheProgramCannotSpell) {
    put("logd/\xE2\x88\x80.vtx", "");  // "∀.vtx": no such letter in code page 866
    auto names = namesOf(findFiles(*files, "logd\\*.vtx", kFindFiles));
    EXPECT_EQ(names.size(), 4u);
}

}  // namespace
}  // namespace vtx
