// The premise editor keeps what the user typed: a row that does not parse
// is edited on from the text as typed, Ins on a full list is refused, and a
// list cut at 40 rows keeps its separator and goal. The row being typed is
// the highlighted one, its field at column 2.
#include "shell/premise_editor.h"

#include <gtest/gtest.h>

#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/program.h"
#include "shell/program_fixture.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

struct PremiseEditorInput : test::ProgramFixture {
    void SetUp() override { start(); }
    FormulaTree parse(std::string_view utf8) {
        return parseFormula(p.context().session.fc, utf8ToInternal(utf8), p.context().session.fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula).value;
    }
    std::vector<std::string> premises() {
        std::vector<std::string> out;
        Derivation& d = derivation();
        for (DerivationLine* l = d.firstLine(); l; l = l->next)
            if (l->justification.text == justification::premise())
                out.push_back(internalToUtf8(formulaText(fc().printer, l->formula)));
        return out;
    }
    std::vector<std::string> editorRows(const PremiseEditor& e) {
        std::vector<std::string> out;
        for (int r = 1; r <= 40 && !e.rows()[std::size_t(r)].empty(); ++r)
            out.push_back(internalToUtf8(e.rows()[std::size_t(r)]));
        return out;
    }
    std::string snapshotRow(std::size_t shot, int row) { return t.backend.snapshots().at(shot).textRow(row); }
};

TEST_F(PremiseEditorInput, ARowThatDoesNotParseIsEditedOnFromTheTextAsTyped) {
    t.backend.press("Ins");
    t.backend.type("P(a");
    t.backend.press("Enter");  // error 7
    t.backend.press("Enter");  // the error box
    t.backend.snapshot();
    t.backend.type(")");
    t.backend.press("Enter Esc y");
    PremiseEditor editor(p.context());
    editor.run();
    EXPECT_TRUE(snapshotRow(0, 21).starts_with("│P(a ")) << "the text as typed, from column 2: " << snapshotRow(0, 21);
    EXPECT_EQ(editorRows(editor), (test::Rows{"P(a)", "⊢", " "}));
    EXPECT_EQ(premises(), test::Rows{"P(a)"});
}

TEST_F(PremiseEditorInput, TheEditGoesOnWithTheCursorWhereTheErrorIs) {
    // The argument list of P is not closed where ⊃ begins: the cursor is
    // put there, and the bracket typed goes in at that place.
    t.backend.press("Ins");
    t.backend.type("P(a ⊃ Q(b)");
    t.backend.press("Enter");  // error 7
    t.backend.press("Enter");  // the error box
    t.backend.type(")");
    t.backend.press("Enter Esc y");
    PremiseEditor editor(p.context());
    editor.run();
    // At the end the bracket would have given P(a ⊃ Q(b)), which is no formula.
    EXPECT_EQ(editorRows(editor).front(), "P(a )⊃ Q(b)");
    EXPECT_EQ(premises(), test::Rows{"P(a) ⊃ Q(b) "});
}

TEST_F(PremiseEditorInput, TheRowBeingInsertedIsTheHighlightedOneAndItsFieldStartsAtColumn2) {
    Derivation& d = derivation();
    d.setUpProblem({parse("P(a)")}, parse("Q(a)"));
    t.backend.press("Ins");
    t.backend.snapshot();
    t.backend.type("R");
    t.backend.snapshot();
    t.backend.press("Enter Esc y");
    PremiseEditor editor(p.context());
    editor.run();
    const ScreenDump& shot = t.backend.snapshots().at(0);
    EXPECT_TRUE(shot.textRow(2).starts_with("│ ")) << "the new blank row on top" << shot.textRow(2);
    EXPECT_TRUE(shot.textRow(3).starts_with("│P(a)")) << shot.textRow(3);
    EXPECT_NE(shot.attrs({2, 2, 2, 2}), shot.attrs({2, 3, 2, 3})) << "and it is the highlighted one";
    EXPECT_EQ(shot.attrs({2, 2, 2, 2}), t.backend.shown().attrs({2, 2, 2, 2}));
    EXPECT_TRUE(snapshotRow(1, 21).starts_with("│R ")) << snapshotRow(1, 21);
    EXPECT_EQ(t.console.screen().rows(), 25);
    EXPECT_EQ(editorRows(editor), (test::Rows{"R", "P(a)", "⊢", "Q(a)"}));
}

TEST_F(PremiseEditorInput, AListCutAt40RowsKeepsItsSeparatorAndGoalAndAFullListRefusesIns) {
    Derivation& d = derivation();
    std::vector<FormulaTree> many;
    for (int i = 1; i <= 45; ++i) many.push_back(parse("P(a" + std::to_string(i) + ")"));
    d.setUpProblem(many, parse("Q(a)"));
    t.backend.press("Enter");  // error 24
    t.backend.press("Ins");    // refused: no room
    t.backend.press("Esc y");
    PremiseEditor editor(p.context());
    editor.run();
    test::Rows rows = editorRows(editor);
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows[0], "P(a1)");
    EXPECT_EQ(rows[37], "P(a38)");
    EXPECT_EQ(rows[38], "⊢");
    EXPECT_EQ(rows[39], "Q(a)");
    EXPECT_EQ(t.backend.tones().size(), 1u) << "Ins beeps";
    EXPECT_EQ(premises().size(), 38u);
    DerivationLine* last = d.firstLine();
    while (last->next) last = last->next;
    EXPECT_EQ(internalToUtf8(formulaText(fc().printer, last->formula)), "Q(a)");
    EXPECT_EQ(t.backend.overruns(), 0);
}

}  // namespace
}  // namespace vtx
