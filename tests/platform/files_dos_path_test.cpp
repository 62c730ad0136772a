// Taking DOS paths apart, comparing names and matching masks: pure text.
#include <gtest/gtest.h>

#include "platform/dos_path.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

struct PathCase {
    const char* text;
    char drive;
    bool host;
    bool rooted;
    std::vector<std::string> parts;
};

TEST(FilesDosPath, TakesPathsApart) {
    const PathCase cases[] = {
        {"C:\\VERITRAX\\nec.vtx", 'C', false, true, {"VERITRAX", "nec.vtx"}},
        {"logd\\new.prt", 0, false, false, {"logd", "new.prt"}},
        {"logd/new.prt", 0, false, false, {"logd", "new.prt"}},
        {"a:", 'A', false, false, {}},
        {"c:foo", 'C', false, false, {"foo"}},
        {"\\", 0, false, true, {}},
        {"logd\\\\x\\", 0, false, false, {"logd", "x"}},
        {"/tmp/x\\y", 0, true, true, {"tmp", "x", "y"}},
        {"/C:/x", 0, true, true, {"C:", "x"}},
        {"..\\.\\a", 0, false, false, {"..", ".", "a"}},
        {"", 0, false, false, {}},
        {"1:x", 0, false, false, {"1:x"}},
    };
    test::forEachCase(cases, &PathCase::text, [&](const PathCase& c) {
        DosPath path = parseDosPath(c.text);
        EXPECT_EQ(path.drive, c.drive) << c.text;
        EXPECT_EQ(path.host, c.host) << c.text;
        EXPECT_EQ(path.rooted, c.rooted) << c.text;
        EXPECT_EQ(path.parts, c.parts) << c.text;
    });
}

TEST(FilesDosPath, NamesCompareWithoutCapitals) {
    EXPECT_TRUE(namesEqual("NL8.FNT", "nl8.fnt"));
    EXPECT_TRUE(namesEqual("Veritrax.Cfg", "VERITRAX.CFG"));
    EXPECT_TRUE(namesEqual("вывод.prt"_cp866, "ВЫВОД.PRT"_cp866));
    EXPECT_TRUE(namesEqual("ёжик"_cp866, "ЁЖИК"_cp866));
    EXPECT_FALSE(namesEqual("nl8.fnt", "nl8.fn"));
    EXPECT_FALSE(namesEqual("a_b", "a-b"));
}

// A name said to have no other spelling is looked up by its exact spelling
// alone, so every byte some other byte compares equal to must count.
TEST(FilesDosPath, KnowsWhichNamesHaveOtherSpellings) {
    for (int b = 0; b < 256; ++b) {
        bool equalToAnother = false;
        for (int d = 0; d < 256; ++d)
            if (d != b && namesEqual(std::string(1, char(b)), std::string(1, char(d)))) equalToAnother = true;
        EXPECT_EQ(hasCaseVariants(std::string(1, char(b))), equalToAnother) << "byte " << b;
    }
    EXPECT_FALSE(hasCaseVariants("&&&&&&&&.&&&"));
    EXPECT_TRUE(hasCaseVariants("&&&&lock.&&&"));
}

struct MaskCase {
    std::string name;
    std::string mask;
    bool matches;
};

TEST(FilesDosPath, MasksMatchLikeDos) {
    const MaskCase cases[] = {
        {"nec.vtx", "*.VTX", true},
        {"NEC.VTX", "*.vtx", true},
        {"nec.vtx.bak", "*.vtx", false},
        {"new.prt", "*.prt", true},
        {"new.prt", "*." "prt", true},
        {"README", "*.*", true},
        {"a.b.c", "*.*", true},
        {"README", "*.", true},
        {"a.txt", "*.", false},
        {"nl8.fnt", "NL?.FNT", true},
        {"nl16.fnt", "NL?.FNT", false},
        {"nl16.fnt", "NL*.FNT", true},
        {"x", "?", true},
        {"", "?", false},
        {"abc", "a*b*c*", true},
        {"aXbYc", "a*b*c", true},
        {"abcd", "a*b*c", false},
        {std::string("вывод.prt"_cp866), std::string("ВЫВОД.*"_cp866), true},
        {"exact.txt", "EXACT.TXT", true},
        {"exact.txt", "exact.tx", false},
        {std::string(300, 'a'), std::string(50, '*') + "b", false},
    };
    test::forEachCase(cases, &MaskCase::name, [&](const MaskCase& c) {
        EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
    });
}

TEST(FilesDosPath, SplitsMasksFromTheirFolders) {
    struct SplitCase {
        const char* text;
        const char* folder;
        const char* mask;
    };
    const SplitCase cases[] = {
        {"logd\\*.VTX", "logd\\", "*.VTX"},
        {"C:*.prt", "C:", "*.prt"},
        {"C:\\*.*", "C:\\", "*.*"},
        {"*.prt", "", "*.prt"},
        {"/tmp/a/*.cfg", "/tmp/a/", "*.cfg"},
        {"logd\\", "logd\\", ""},
    };
    test::forEachCase(cases, &SplitCase::text, [&](const SplitCase& c) {
        MaskParts parts = splitMask(c.text);
        EXPECT_EQ(parts.folder, c.folder) << c.text;
        EXPECT_EQ(parts.mask, c.mask) << c.text;
    });
}

}  // namespace
}  // namespace vtx
