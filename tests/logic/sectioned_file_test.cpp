// Sectioned text files: reading a section, repeated sections, removing and
// rewriting sections, and what a failed rewrite leaves behind.
#include <gtest/gtest.h>

#include "logic/sectioned_file.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using namespace vtx::test;

class SectionedFileTest : public FilesTest {};

// The handler's calls as "key|value" texts.
struct Calls {
    std::vector<std::string> seen;
    SectionHandler handler() {
        return [this](std::string_view key, std::string_view value) {
            seen.push_back(std::string(key) + "|" + std::string(value));
        };
    }
};

using Lines = std::vector<std::string>;

struct ReadCase {
    const char* name;
    std::string file;
    std::string section;
    SectionMode mode;
    bool found;
    Lines calls;
};

TEST_F(SectionedFileTest, SectionReadsFollowTheRules) {
    const std::string longName(100, 'N');
    const ReadCase cases[] = {
        {"key and value trimmed", "[Files]\r\n  Help File \t=  x.hlp  \r\n", "Files", SectionMode::KeyValue, true,
         {"Help File|x.hlp"}},
        {"only the first = splits", "[Files]\r\nLogic File = a=b\r\n", "Files", SectionMode::KeyValue, true,
         {"Logic File|a=b"}},
        {"a line without =", "[Files]\r\nabc\r\n", "Files", SectionMode::KeyValue, true, {"|abc"}},
        {"an empty key and value", "[Files]\r\n=\r\n = \r\n", "Files", SectionMode::KeyValue, true, {"|", "|"}},
        {"line mode", "[Printer Drives]\r\n  matrix9.exe, Epson 9 pin \r\n", "Printer Drives", SectionMode::Lines,
         true, {"matrix9.exe, Epson 9 pin|"}},
        {"line mode keeps =", "[Rule1]\r\nA=B\r\n", "Rule1", SectionMode::Lines, true, {"A=B|"}},
        {"header in small letters", "[files]\r\nlogic file = x.vtx\r\n", "Files", SectionMode::KeyValue, true,
         {"logic file|x.vtx"}},
        {"text after the header", "[FILES]extra\r\na=1\r\n", "Files", SectionMode::KeyValue, true, {"a|1"}},
        {"blank lines are skipped", "[Files]\r\n\r\n \t \r\n\x01\x02\r\na=1\r\n", "Files", SectionMode::KeyValue,
         true, {"a|1"}},
        {"the body ends at the next header", "[Files]\r\na=1\r\n[Fonts]\r\nb=2\r\n", "Files", SectionMode::KeyValue,
         true, {"a|1"}},
        {"a header with a leading blank is a line",
         "[Prev]\r\na=1\r\n [Files]\r\nb=2\r\n", "Prev", SectionMode::KeyValue, true, {"a|1", "|[Files]", "b|2"}},
        {"... and not a header", "[Prev]\r\n [Files]\r\nb=2\r\n", "Files", SectionMode::KeyValue, false, {}},
        {"a header without closing bracket", "[Files\r\na=1\r\n", "Files", SectionMode::KeyValue, false, {}},
        {"... still ends a section", "[Fonts]\r\na=1\r\n[Files\r\nb=2\r\n", "Fonts", SectionMode::KeyValue, true,
         {"a|1"}},
        {"only the first section of a name", "[Files]\r\na=1\r\n[Files]\r\nb=2\r\n", "Files",
         SectionMode::KeyValue, true, {"a|1"}},
        {"LF line ends", "[Files]\nx=1\ny=2", "Files", SectionMode::KeyValue, true, {"x|1", "y|2"}},
        {"an empty section", "[Files]\r\n[Fonts]\r\n", "Files", SectionMode::KeyValue, true, {}},
        {"the section is absent", "[Fonts]\r\na=1\r\n", "Files", SectionMode::KeyValue, false, {}},
        {"an empty file", "", "Files", SectionMode::KeyValue, false, {}},
        {"names cut to 79 bytes", "[" + longName + "]\r\na=1\r\n", longName, SectionMode::KeyValue, true, {"a|1"}},
        {"a value of only blanks", "[Files]\r\nkey=   \r\n", "Files", SectionMode::KeyValue, true, {"key|"}},
        {"a line cut at 255 bytes", "[Files]\r\nk=" + std::string(300, 'v') + "\r\n", "Files",
         SectionMode::KeyValue, true, {"k|" + std::string(253, 'v')}},
    };
    test::forEachCase(cases, &ReadCase::name, [&](const ReadCase& c) {
        put("test.ini", c.file);
        Calls calls;
        EXPECT_EQ(readSection(*files, "TEST.INI", c.section, calls.handler(), c.mode), c.found) << c.name;
        EXPECT_EQ(calls.seen, c.calls) << c.name;
    });
}

TEST_F(SectionedFileTest, AMissingFileHasNoSections) {
    Calls calls;
    EXPECT_FALSE(readSection(*files, "missing.ini", "Files", calls.handler(), SectionMode::KeyValue));
    readRepeatedSections(*files, "missing.ini", "Rule", calls.handler(), SectionMode::Lines);
    EXPECT_TRUE(calls.seen.empty());
}

TEST_F(SectionedFileTest, RepeatedSectionsAreFramed) {
    put("logic.vtx",
        "[Title]\r\nName=x\r\n[Rule1]\r\nA => B\r\n\r\n[Rule2] or-intro\r\nA\r\nB\r\n[Axioms]\r\nC\r\n[rule3]\r\n");
    Calls calls;
    readRepeatedSections(*files, "logic.vtx", "Rule", calls.handler(), SectionMode::Lines);
    EXPECT_EQ(calls.seen, (Lines{
                              "_BeginSection_|[RULE1]",
                              "A => B|",
                              "_EndSection_|_EndSection_",
                              "_BeginSection_|[RULE2] OR-INTRO",
                              "A|",
                              "B|",
                              "_EndSection_|_EndSection_",
                              "_BeginSection_|[RULE3]",
                              "_EndSection_|_EndSection_",
                          }));
}

TEST(SectionedTexts, KeysAndFlags) {
    EXPECT_TRUE(keysEqual("  Logic File ", "LOGIC FILE"));
    EXPECT_TRUE(keysEqual("\tx\r", "X"));
    EXPECT_FALSE(keysEqual("LogicFile", "Logic File"));
    EXPECT_FALSE(keysEqual("", "a"));
    EXPECT_EQ(flagText(true), "Yes");
    EXPECT_EQ(flagText(false), "No");
    for (const char* yes : {"yes", "YES", "Yes", "yEs"}) EXPECT_TRUE(flagValue(yes)) << yes;
    for (const char* no : {"1", "Y", "No", "", "yes ", "TRUE", "yess"}) EXPECT_FALSE(flagValue(no)) << no;
    EXPECT_EQ(trimText(std::string("\0 a b \x20\x1F", 7)), "a b");
    EXPECT_EQ(foldCapitals("abz[]\x80\xA0\xE0"), "ABZ[]\x80\xA0\xE0") << "only a-z change";
}

// A producer of the given key–value pairs.
SectionProducer pairs(std::vector<std::pair<std::string, std::string>> lines) {
    return [lines = std::move(lines)](int n, std::string& key, std::string& value) {
        if (n > int(lines.size())) return false;
        key = lines[std::size_t(n - 1)].first;
        value = lines[std::size_t(n - 1)].second;
        return true;
    };
}

TEST_F(SectionedFileTest, WritingASectionMovesItToTheEnd) {
    put("test.ini", "[A]\r\na=1\r\n[B]\r\nb=1\r\nold=2\r\n[C]\r\nc=1\r\n");
    ReplaceResult result = writeSection(*files, "test.ini", "B", pairs({{"k1", "v1"}, {"k2", "a=b\\c"}}));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(bytesOf("test.ini"), "[A]\r\na=1\r\n[C]\r\nc=1\r\n[B]\r\nk1=v1\r\nk2=a=b\\c\r\n");
}

TEST_F(SectionedFileTest, WritingIntoAMissingFileCreatesIt) {
    EXPECT_TRUE(writeSection(*files, "new.ini", "Files", pairs({{"Logic File", "x.vtx"}})).ok());
    EXPECT_EQ(bytesOf("new.ini"), "[Files]\r\nLogic File=x.vtx\r\n");
    EXPECT_TRUE(writeSection(*files, "empty.ini", "Empty", pairs({})).ok());
    EXPECT_EQ(bytesOf("empty.ini"), "[Empty]\r\n");
}

TEST_F(SectionedFileTest, DeletingRemovesEverySectionOfTheName) {
    const std::string longLine = "kept=" + std::string(400, 'x');
    put("test.ini",
        "[Keep]\nMixed Case=Value\n" + longLine + "\n[DROP] first\n1\n [Not a header]\n[drop]\n2\n[Keep2]\nz\n");
    EXPECT_TRUE(deleteSection(*files, "test.ini", "Drop").ok());
    EXPECT_EQ(bytesOf("test.ini"), "[Keep]\r\nMixed Case=Value\r\n" + longLine + "\r\n[Keep2]\r\nz\r\n")
        << "other lines are copied whole and unchanged, only the line ends become CR LF";
}

TEST_F(SectionedFileTest, DeletingWhatIsNotThereChangesNothing) {
    put("test.ini", "[A]\na=1\n");
    EXPECT_TRUE(deleteSection(*files, "test.ini", "B").ok());
    EXPECT_EQ(bytesOf("test.ini"), "[A]\na=1\n");
    EXPECT_TRUE(deleteSection(*files, "missing.ini", "A").ok());
    EXPECT_FALSE(std::filesystem::exists(home / "missing.ini"));
}

TEST_F(SectionedFileTest, AFailedRewriteLeavesTheOldFile) {
    const std::string old = "[A]\r\na=1\r\n[B]\r\nb=1\r\n[C]\r\nc=1\r\n";
    struct Case {
        const char* name;
        FaultInjection faults;
        ReplaceStatus status;
    };
    const Case cases[] = {
        {"a write", {.writesBeforeFailure = 3}, ReplaceStatus::Failed},
        {"a read", {.readsBeforeFailure = 2}, ReplaceStatus::Failed},
        {"the flush", {.failSync = true}, ReplaceStatus::Failed},
        {"the rename", {.failRename = true}, ReplaceStatus::Failed},
        {"the temporary file", {.failCreate = true}, ReplaceStatus::NoTemporaryFile},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        for (bool deleting : {false, true}) {
            put("test.ini", old);
            files->faults() = c.faults;
            ReplaceResult result = deleting ? deleteSection(*files, "test.ini", "A")
                                            : writeSection(*files, "test.ini", "A", pairs({{"x", "1"}, {"y", "2"}}));
            files->faults() = {};
            EXPECT_EQ(result.status, c.status) << c.name << (deleting ? " (delete)" : " (write)");
            EXPECT_EQ(bytesOf("test.ini"), old) << c.name;
            EXPECT_EQ(hostNames(home), Lines{"test.ini"}) << c.name;
        }
    });
}

TEST_F(SectionedFileTest, AFileThatExistsButCannotBeReadIsNotReplaced) {
    std::filesystem::create_directories(home / "test.ini");
    EXPECT_EQ(writeSection(*files, "test.ini", "A", pairs({{"x", "1"}})).status, ReplaceStatus::Failed);
    EXPECT_EQ(deleteSection(*files, "test.ini", "A").status, ReplaceStatus::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(home / "test.ini"));
}

TEST_F(SectionedFileTest, SeveralSectionsGoInOneReplacement) {
    put("test.ini", "[Preferences]\r\nold=1\r\n[Fonts]\r\nf=1\r\n[Files]\r\nold=2\r\n");
    const SectionContent sections[] = {{"Files", pairs({{"a", "1"}})}, {"Preferences", pairs({{"b", "2"}})}};
    EXPECT_TRUE(writeSections(*files, "TEST.INI", sections).ok());
    EXPECT_EQ(bytesOf("test.ini"), "[Fonts]\r\nf=1\r\n[Files]\r\na=1\r\n[Preferences]\r\nb=2\r\n");
}

TEST_F(SectionedFileTest, ARewriteReadsBackAsTheTextItWrote) {
    // Code page 866 that is no UTF-8 only for the bytes of the section that
    // goes: what stays would read as UTF-8, "Ы" in place of "╨л".
    put("test.ini", "[Drop]\r\nx=\xFF\xFF\r\n[Keep]\r\np=\xD0\xAB\r\n");
    EXPECT_TRUE(deleteSection(*files, "test.ini", "Drop").ok());
    EXPECT_EQ(bytesOf("test.ini"), "\xEF\xBB\xBF[Keep]\r\np=╨л\r\n");
    Calls calls;
    EXPECT_TRUE(readSection(*files, "test.ini", "Keep", calls.handler(), SectionMode::KeyValue));
    EXPECT_EQ(calls.seen, Lines{"p|\xD0\xAB"});

    // A text with no faithful form is not written.
    const std::string old = "\xEF\xBB\xBF\xD1\x8F\xE2\x95\x97\xE2\x94\x90\r\n[A]\r\n";
    put("test.ini", old);
    EXPECT_EQ(writeSection(*files, "test.ini", "A", pairs({{"x", "\xFF"}})).status, ReplaceStatus::Failed);
    EXPECT_EQ(bytesOf("test.ini"), old);
    EXPECT_EQ(hostNames(home), Lines{"test.ini"});
}

}  // namespace
}  // namespace vtx
