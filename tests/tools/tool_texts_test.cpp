// The tools print their error texts in the locale's language, as the
// program shows them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/tool_texts.h"

namespace vtx {
namespace {

// Each test runs in a process of its own, so the locale set here is the
// one the tools' texts are chosen by.
TEST(ToolTexts, AnEnglishLocalePrintsTheEnglishErrorTexts) {
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(errorText(29), "Wrong rule in the protocol");
    EXPECT_EQ(errorText(17), "The rule does not apply");
}

TEST(ToolTexts, TheCLocalePrintsTheRussianOnes) {
    EXPECT_EQ(errorText(29), "Неверное правило в протоколе");
}

}  // namespace
}  // namespace vtx
