// A substitution value refused because a quantifier would capture it: the
// program offers to rename the bound variable (Yes renames and the rule
// goes on; the renamed formula is printed and saved as it was built), and
// after a refusal (No, error 33) it asks for the value again.
#include <gtest/gtest.h>


#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/program_fixture.h"
#include "support/host_files.h"

namespace vtx {
namespace {

// ∀x ∃y R(x, y) ⊢ goal; ∀-elimination with a term (rule 20, Shift+F9) for y.
struct AskedAgain : test::ClaimedProgramFixture {
    void problem(const char* goal) {
        startClaimed();
        derivation().setUpProblem({formula("∀x ∃y R(x, y)")}, formula(goal));
        p.context().window.SetViewStyle(ViewStyle::Full);
        cycle("Left");
    }
    // The message box's text line in a snapshot, or "".
    std::string boxText(std::size_t shot, const std::string& text) {
        for (int r = 1; r <= 25; ++r)
            if (snapshotRow(shot, r).find("│ " + text + " │") != std::string::npos) return text;
        return "";
    }
    test::Rows rows(int first, int last) { return t.now().text({2, first, 26, last}); }
};

TEST_F(AskedAgain, YesRenamesTheCapturingVariableAndTheLineIsKeptAsBuilt) {
    problem("Q(a)");
    t.backend.press("Shift+F9 Up Up Space Enter y Enter");
    t.backend.snapshot();
    cycle("y");
    EXPECT_EQ(boxText(0, "Связанная переменная y захватит подстановку. Переименовать ?"),
              "Связанная переменная y захватит подстановку. Переименовать ?");
    cycle("Ctrl+Home Left");
    const test::Rows built{"2    ∀ x ∃ y R(x,y)      ", "4    ∃ y1 R(y,y1)        "};
    EXPECT_EQ(rows(2, 3), built);

    // The protocol saved and replayed renames as the person did.
    cycle("Esc f v Enter");
    p.context().config.protocol = "protocol\\noname.prt";
    cycle("Esc f o y End Backspace Backspace Backspace Backspace Backspace n o n a m e . p r t Enter y");
    ASSERT_TRUE(p.context().session.flags.replaying);
    cycle("Enter");            // continuous, to the end
    t.backend.press("Enter");  // "КОНЕЦ протокола"
    while (p.context().session.flags.replaying) cycle("");
    cycle("Ctrl+F");
    cycle("Ctrl+Home Left");
    EXPECT_EQ(rows(2, 3), built);
    // The tree saved holds the line as built, and reads back the same.
    p.context().config.protocol = "protocol\\x.prt";
    cycle("Esc f t End Backspace Backspace Backspace Backspace Backspace t r e e . p r t Enter");
    const std::string saved = test::hostFileBytes(work.path() / "protocol" / "tree.prt");
    EXPECT_NE(saved.find("\r\n\\390 y1 R(y,y1)\r\n"), std::string::npos) << saved;
    cycle("Esc f o y End Backspace Backspace Backspace Backspace Backspace t r e e . p r t Enter");
    EXPECT_FALSE(p.context().session.flags.replaying);
    cycle("Ctrl+F");
    cycle("Ctrl+Home Left");
    EXPECT_EQ(rows(2, 3), built);
}

TEST_F(AskedAgain, NoIsTheRefusalAndTheValueIsAskedAgain) {
    problem("∃y R(a, y)");
    t.backend.press("Shift+F9 Up Up Space Enter y Enter n");
    t.backend.snapshot();
    t.backend.press("Enter");  // error 33
    t.backend.snapshot();
    cycle("a Enter");
    EXPECT_EQ(boxText(0, "Неправильная подстановка"), "Неправильная подстановка");
    EXPECT_NE(snapshotRow(1, 21).find("Введите терм"), std::string::npos) << snapshotRow(1, 21);
    EXPECT_TRUE(p.context().session.flags.derivationComplete);
}

}  // namespace
}  // namespace vtx
