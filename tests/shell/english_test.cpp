// The program in English: chosen by the locale or by the configuration's
// Language, its boxes, titles and error texts shown in English, and the
// choice kept when the configuration is saved.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/program_fixture.h"

namespace vtx {
namespace {

using test::ProgramFixture;

struct EnglishProgram : ProgramFixture {
    EnglishProgram() : ProgramFixture(true) {}

    void configure(std::string_view preferences) {
        test::putHostFile(work.path(), "veritrax.cfg",
                          "[Files]\r\nLogic File=A:\\logd\\nec.vtx\r\nHelp File=A:\\logd\\vhelp.hlp\r\n"
                          "Logic Dir=A:\\logd\\\r\n[Preferences]\r\n" +
                              std::string(preferences));
    }
    // The screen while the next key waits: File/New's question.
    std::string questionRows() {
        t.backend.press("Esc f n");
        std::size_t shot = t.backend.snapshots().size();
        t.backend.snapshot();
        t.backend.press("n");
        p.commandCycle();
        std::string rows;
        for (int r = 9; r <= 15; ++r) rows += snapshotRow(shot, r) + "\n";
        return rows;
    }
};

TEST_F(EnglishProgram, AnEnglishLocaleShowsTheEnglishTexts) {
    setenv("LANG", "en_US.UTF-8", 1);
    configure("");
    start();
    const std::string rows = questionRows();
    EXPECT_NE(rows.find("The derivation will be destroyed!"), std::string::npos) << rows;
    EXPECT_NE(rows.find(" Attention! "), std::string::npos) << rows;
    EXPECT_EQ(rows.find("Вывод"), std::string::npos) << rows;
}

TEST_F(EnglishProgram, TheConfigurationChoosesOverTheLocaleAndIsSavedAgain) {
    configure("Language=en\r\n");
    start();  // the tests' locale is C: Russian unless the configuration says
    EXPECT_NE(questionRows().find("The derivation will be destroyed!"), std::string::npos);
    t.backend.press("Esc t c");  // Save Config
    p.commandCycle();
    Configuration saved;
    loadConfiguration(saved, p.context().files);
    EXPECT_EQ(saved.language, "en");
}

// The substitution dialog's prompt is composed of pieces (the category's
// word, the name); it is shown in English whole.
TEST_F(EnglishProgram, TheSubstitutionPromptIsEnglish) {
    configure("Language=en\r\n");
    start();
    typeProblem({"∀x P(x)"}, "P(a)");
    p.commandCycle();
    derivation().setCurrent(derivation().firstLine());
    t.backend.press("Shift+F9 Space Enter");  // ∀E with a term
    t.backend.snapshot();
    t.backend.type("a");
    t.backend.press("Enter");
    p.commandCycle();
    EXPECT_EQ(snapshotCells(0, 21, 2, 45), "Enter term              to substitute for  t");
}

TEST_F(EnglishProgram, WithoutAChoiceTheTextsAreTheRussianOnes) {
    configure("");
    start();
    EXPECT_NE(questionRows().find("Вывод будет уничтожен !"), std::string::npos);
}

}  // namespace
}  // namespace vtx
