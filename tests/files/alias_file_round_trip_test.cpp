// Alias files read back as they were saved: texts whose cut leaves blanks
// at an end, names that would begin a line with a section's "[" or carry a
// line end read from an escape.
#include <gtest/gtest.h>

#include "files/alias_table.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"

namespace vtx {
namespace {

class AliasFileRoundTrip : public test::FilesTest {};

TEST_F(AliasFileRoundTrip, SavedAndReadAgainGivesTheSameTable) {
    struct Case {
        const char* line;
        AliasEntry read;
    };
    const std::vector<Case> cases = {
        {"longer=cut to twenty bytes here", {"longe", "cut to twenty bytes"}},
        {"ab   cd=x", {"ab", "x"}},
        {"a=\\032 blank first", {"a", "blank first"}},
        {"\\000[=bracket", {"[", "bracket"}},
        {"\\091x=bracket", {"[x", "bracket"}},
        {"a\\010b=line\\013end", {"a\nb", "line\rend"}},
    };
    test::forEachCase(cases, &Case::line, [&](const Case& c) {
        put("a.ali", std::string("[List of Aliases]\r\n") + c.line + "\r\n");
        AliasTable t;
        ASSERT_EQ(t.readFrom(*files, "a.ali"), 1);
        EXPECT_EQ(t.entry(1).name, c.read.name);
        EXPECT_EQ(t.entry(1).alias, c.read.alias);
        ASSERT_TRUE(t.writeTo(*files, "a.ali").ok());
        AliasTable again;
        ASSERT_EQ(again.readFrom(*files, "a.ali"), 1) << bytesOf("a.ali");
        EXPECT_EQ(again.entry(1).name, c.read.name);
        EXPECT_EQ(again.entry(1).alias, c.read.alias);
    });
}

}  // namespace
}  // namespace vtx
