// veritrax on the headless screen, started from the bundled installation
// with no configuration file, driven by keys.
#include "shell/program.h"

#include <gtest/gtest.h>

#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

using test::ProgramFixture;

TEST_F(ProgramFixture, StartsWithTheAboutBoxThenTheShortViewOfTheDefaultLogic) {
    t.backend.snapshot();
    t.backend.press("Enter");
    p.startUp();
    EXPECT_EQ(snapshotCells(0, 13, 34, 48), "│ Версия 2.1R │");
    p.loadCurrentLogic();
    EXPECT_EQ(p.context().session.engine.title.name, "Natural deduction");
    EXPECT_EQ(p.context().window.viewStyle(), ViewStyle::Short);
    EXPECT_TRUE(row(1).starts_with("╒═ Alt H - Help ═")) << row(1);
    EXPECT_TRUE(row(2).starts_with("│1    ⊢")) << row(2);
    EXPECT_NE(p.context().session.engine.rules[1], nullptr);
}

TEST_F(ProgramFixture, KeysWithoutMeaningInNormalWorkDoNothing) {
    start();
    const std::vector<std::string> before = t.now().textRows();
    t.backend.press("Enter");
    EXPECT_TRUE(p.commandCycle());
    t.backend.press("Left");
    EXPECT_TRUE(p.commandCycle());
    t.backend.press("Right");
    EXPECT_TRUE(p.commandCycle());
    EXPECT_EQ(t.now().textRows(), before);
    EXPECT_FALSE(p.context().state.quitRequested);
}

TEST_F(ProgramFixture, ViewsByKeysAndMenu) {
    start();
    t.backend.press("Ctrl+F");
    p.commandCycle();
    EXPECT_EQ(p.context().window.viewStyle(), ViewStyle::Full);
    t.backend.press("Esc v g");
    p.commandCycle();
    EXPECT_EQ(p.context().window.viewStyle(), ViewStyle::Graph);  // the gap line qualifies
    t.backend.press("Esc Esc");
    p.commandCycle();  // the menu left with Esc dispatches nothing
    EXPECT_EQ(p.context().window.viewStyle(), ViewStyle::Graph);
    t.backend.press("Esc t g");
    p.commandCycle();
    EXPECT_TRUE(p.context().session.switches.generalizeOn);
    EXPECT_TRUE(row(1).find(" Generalization ") != std::string::npos) << row(1);
}

TEST_F(ProgramFixture, LogicChoiceCancelledReloadsTheSameLogic) {
    start();
    t.backend.press("Esc f l n");
    EXPECT_TRUE(p.commandCycle());  // answered No: the pass goes on
    t.backend.press("Esc f l y");
    EXPECT_FALSE(p.commandCycle());
    EXPECT_TRUE(p.context().state.reloadLogic);
    t.backend.snapshot();
    t.backend.press("Esc");
    EXPECT_FALSE(p.ChooseLogicSystem());
    EXPECT_EQ(snapshotRow(0, 7), "│ ╒══════════════════════ Выберите логическую систему ══════════════════════╕  │");
    // The bundled logics in name order, each with its title.
    EXPECT_EQ(t.backend.snapshots().at(0).text({3, 8, 38, 12}), (test::Rows{
                                                                     "│ eq.vtx       Equality ND          ",
                                                                     "│ hilbert.vtx  Hilbert calculus     ",
                                                                     "│ int.vtx      Intuitionistic ND    ",
                                                                     "│ modal.vtx    Modal logic K        ",
                                                                     "│ nec.vtx      Natural deduction    ",
                                                                 }));
    EXPECT_EQ(p.context().config.logicFile, "logd\\nec.vtx");
    t.backend.press("");
    p.context().window.SetViewStyle(ViewStyle::Full);
    p.loadCurrentLogic();
    EXPECT_FALSE(p.context().state.reloadLogic);
    EXPECT_EQ(p.context().window.viewStyle(), ViewStyle::Full);  // the pass keeps the view in force
}

TEST_F(ProgramFixture, NoLogicFilesGivesAMessage) {
    t.backend.press("Enter");
    p.startUp();
    p.context().config.logicDir = "protocol\\";
    t.backend.snapshot();
    t.backend.press("Enter");
    EXPECT_FALSE(p.ChooseLogicSystem());
    EXPECT_EQ(snapshotCells(0, 12, 16, 66), "│ Нет ни одного файла описания логической системы │");
    EXPECT_EQ(p.context().config.logicFile, "logd\\nec.vtx");
}

TEST_F(ProgramFixture, StepByStepAndContinuousReplay) {
    start();
    test::ScriptedReplay& r = stepReplay(3);
    t.backend.press("Space");
    p.commandCycle();
    EXPECT_EQ(r.steps, 1);
    EXPECT_EQ(p.context().state.helpTopic, 132);
    t.backend.press("Ins Del Left");  // ignored while stepping
    p.commandCycle();
    p.commandCycle();
    p.commandCycle();
    EXPECT_EQ(r.steps, 1);
    t.backend.press("Enter");  // on to continuous replay: no keys are read
    p.commandCycle();
    EXPECT_FALSE(p.context().session.flags.stepReplay);
    p.commandCycle();
    p.commandCycle();
    EXPECT_EQ(r.steps, 3);
    EXPECT_EQ(r.stops, 1);
    EXPECT_FALSE(p.context().session.flags.replaying);
    EXPECT_GT(r.starts, 0);  // recording is started whenever it is off
}

TEST_F(ProgramFixture, GraphWithNothingToShowMarksFull) {
    start();
    Derivation& d = p.context().session.engine.derivation;
    d.setCurrent(d.firstLine());
    d.unlinkCurrent();  // no gap and no owner line left
    t.backend.press("Esc v g");
    p.commandCycle();
    EXPECT_EQ(p.context().window.viewStyle(), ViewStyle::Full);
    EXPECT_EQ(p.menuMarks().viewStyle, 0);
}

// A proof typed as a user types it: File/New with two premises and a goal,
// ∀-elimination with the term asked in the line panel, modus ponens by hot key.
TEST_F(ProgramFixture, AProofByKeys) {
    start();
    typeProblem({"∀x (P(x) ⊃ Q(x))", "P(a)"}, "Q(a)");
    p.commandCycle();
    Derivation& d = derivation();
    ASSERT_NE(d.lineNumbered(4), nullptr);
    EXPECT_EQ(t.now().text({2, 2, 23, 5}), (test::Rows{
                                               "2    ∀ x (P(x) ⊃ Q(x))",
                                               "3    P(a)             ",
                                               "1    ⊢                ",
                                               "4    Q(a)             ",
                                           }));

    // ∀E with a term: rule 20, whose hot key is Shift+F9 (F2..F12 are rules 1..11).
    d.setCurrent(d.lineNumbered(2));
    t.backend.press("Shift+F9 Space Enter");
    t.backend.snapshot();
    t.backend.press("Enter");  // an empty answer asks again
    t.backend.type("a");
    t.backend.press("Enter");
    p.commandCycle();
    EXPECT_EQ(snapshotCells(0, 21, 2, 52), "Введите терм              для подстановки вместо  t");
    ASSERT_NE(d.lineNumbered(5), nullptr);
    EXPECT_EQ(cells(4, 2, 17), "5    P(a) ⊃ Q(a)");

    // Modus ponens (rule 2, F3) on lines 3 and 5 closes the goal.
    t.backend.press("F3");
    t.backend.press("Up Up Space Down Space Enter");  // from the gap: P(a), then P(a) ⊃ Q(a)
    t.backend.press("Enter");                      // "Вывод завеpшен"
    p.commandCycle();
    p.commandCycle();
    EXPECT_EQ(d.nextGap(&d.derivationRoot), nullptr);
}

// Construct/Minimize on a finished derivation: the premise nothing rests on
// and the line not used go.
TEST_F(ProgramFixture, MinimizeByTheMenu) {
    start();
    Derivation& d = derivation();
    auto parsed = [&](const char* text) {
        return parseFormula(p.context().session.fc, utf8ToInternal(text), p.context().session.fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula).value;
    };
    d.setUpProblem({parsed("P(a) ∧ Q(a)"), parsed("R(a)")}, parsed("Q(a)"));
    d.setCurrent(d.lineNumbered(2));
    t.backend.press("F7 Space Enter");  // ∧E to the left: P(a), not used
    p.commandCycle();
    d.setCurrent(d.lineNumbered(2));
    t.backend.press("F8 Space Enter Enter");  // ∧E to the right closes the goal
    p.commandCycle();
    p.commandCycle();
    ASSERT_EQ(d.nextGap(&d.derivationRoot), nullptr);
    EXPECT_EQ(t.now().text({2, 2, 23, 5}), (test::Rows{
                                               "2    P(a) ∧ Q(a)      ",
                                               "3    R(a)             ",
                                               "5    P(a)             ",
                                               "4    Q(a)             ",
                                           }));
    p.context().session.flags.derivationChanged = false;
    t.backend.press("Esc c m");
    p.commandCycle();
    EXPECT_TRUE(p.context().session.flags.derivationChanged);
    EXPECT_EQ(t.now().text({2, 2, 23, 4}), (test::Rows{
                                               "2    P(a) ∧ Q(a)      ",
                                               "4    Q(a)             ",
                                               "                      ",
                                           }));
}

// A global substitution by hand: the list of temporary variables, a value
// typed in the line panel, then "Выполнить подстановку " Yes.
TEST_F(ProgramFixture, GlobalSubstitutionList) {
    start();
    Derivation& d = derivation();
    auto parsed = [&](const char* text) {
        return parseFormula(p.context().session.fc, utf8ToInternal(text), p.context().session.fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula).value;
    };
    d.setUpProblem({parsed("P(a)")}, parsed("∃x P(x)"));
    t.backend.press("Shift+F12 Enter");  // ∃-introduction with a temporary witness
    p.commandCycle();
    ASSERT_NE(d.nextGap(&d.derivationRoot), nullptr);
    t.backend.press("Ctrl+F5");  // rule 28, the substitution of any term
    t.backend.snapshot();
    t.backend.press("Space");
    t.backend.type("a");
    t.backend.press("Enter");
    t.backend.snapshot();
    t.backend.press("Esc");
    t.backend.snapshot();
    t.backend.press("Enter Enter");  // Yes; then "Вывод завеpшен"
    p.commandCycle();
    p.commandCycle();
    const int top = p.context().kit.screen().rows() / 2 - 5;
    EXPECT_EQ(snapshotCells(0, top, 19, 60), "╒═════════Глобальная подстановка═════════╕");
    EXPECT_EQ(snapshotCells(0, top + 1, 19, 60), "│T1                                      │");
    EXPECT_EQ(snapshotCells(0, top + 11, 19, 60), "╘════════════════════════════════════════╛");
    EXPECT_EQ(snapshotCells(1, top + 1, 19, 60), "│T1        a                             │");
    EXPECT_NE(snapshotCells(2, 12, 20, 60).find("Выполнить подстановку"), std::string::npos);
    EXPECT_EQ(d.nextGap(&d.derivationRoot), nullptr);
    EXPECT_EQ(t.now().text({2, 2, 23, 4}), (test::Rows{
                                               "2    P(a)             ",
                                               "1    -->+             ",
                                               "3    ∃ x P(x)         ",
                                           }));
}

// The occurrences of a in ¬ a = a on the line panel's second row: the
// symbol ¬ takes one cell, so the marks stand on the a's; Right and Space
// choose the second, Enter replaces it.
TEST_F(ProgramFixture, OccurrenceWindow) {
    start();
    p.context().config.logicFile = "logd\\eq.vtx";
    p.loadCurrentLogic();
    Derivation& d = derivation();
    auto parsed = [&](const char* text) {
        return parseFormula(p.context().session.fc, utf8ToInternal(text), p.context().session.fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula).value;
    };
    d.clearDerivation();
    d.openInitialGap();
    d.setUpProblem({parsed("a = b"), parsed("¬ a = a")}, parsed("¬ a = b"));
    d.setCurrent(d.lineNumbered(2));
    t.backend.press("Alt+F6 Space Down Space Enter");  // rule 41 on lines 2 and 3
    t.backend.snapshot();
    t.backend.press("Right Space");
    t.backend.snapshot();
    t.backend.press("Enter Enter");  // replaces; "Вывод завеpшен"
    p.commandCycle();
    p.commandCycle();
    const int row = p.context().kit.screen().rows() - 3;
    const ScreenDump& first = t.backend.snapshots().at(0);
    EXPECT_EQ(first.text({2, row, 9, row})[0], "¬ a = a ");
    EXPECT_EQ(first.attrs({2, row, 9, row})[0], "1c 14 35 14 14 14 15 14");
    EXPECT_EQ(t.backend.snapshots().at(1).attrs({2, row, 9, row})[0], "1c 14 15 14 14 14 36 14");
    EXPECT_EQ(d.nextGap(&d.derivationRoot), nullptr);
    EXPECT_EQ(formulaText(fc().printer, d.lineNumbered(4)->formula), formulaText(fc().printer, parsed("¬ a = b")));
}

TEST_F(ProgramFixture, TheScreenSizeSwitch) {
    start();
    p.DispatchMenuCommand(menu::Lines43);
    const int rows = t.console.screen().rows();
    ASSERT_TRUE(rows == 43 || rows == 50) << rows;
    EXPECT_EQ(p.context().window.list().height, rows - 9);
    EXPECT_EQ(p.context().window.infoRow(), rows - 6);
    EXPECT_TRUE(row(rows - 5).starts_with("╒═")) << row(rows - 5);
    EXPECT_EQ(p.fontForTests().height, 8);
    EXPECT_EQ(p.menuMarks().screenRows, rows);
    p.DispatchMenuCommand(menu::Lines25);
    EXPECT_EQ(t.console.screen().rows(), 25);
    EXPECT_EQ(p.fontForTests().height, 16);
    EXPECT_TRUE(row(2).starts_with("│1    ⊢")) << row(2);
}

TEST_F(ProgramFixture, EnteringInTheGraphViewGoesToTheNextGap) {
    start();
    Derivation& d = p.context().session.engine.derivation;
    FormulaTree goal = parseFormula(p.context().session.fc, utf8ToInternal("P(a) ⊃ Q(a)"), p.context().session.fc.symbols.names.currentNameCount, false,
                                    SyntacticCategory::Formula).value;
    d.setUpProblem({}, goal);
    t.backend.press("Enter");  // confirms the choice of a rule without premises
    p.applyRule(1);            // ⊃-introduction: owner line 1 with a gap inside
    p.context().window.SetViewStyle(ViewStyle::Graph);
    d.setCurrent(d.lineNumbered(1));
    t.backend.press("Ins");
    p.commandCycle();
    EXPECT_EQ(d.currentOwner(), d.lineNumbered(1));
    ASSERT_NE(d.currentLine(), nullptr);
    EXPECT_EQ(d.currentLine()->gap(), 1);
}

TEST_F(ProgramFixture, PremiseEditorInsertsAndDeletesRows) {
    start();
    t.backend.press("Esc f n y Ins");
    t.backend.type("P(a)");
    t.backend.press("Enter Down Ins");
    t.backend.type("Q(a)");
    t.backend.press("Enter Up Del");  // the first premise goes, the rows below move up
    t.backend.press("Space Enter");   // the separator cannot be edited: nothing happens
    t.backend.press("Esc n Esc y");   // "Вы уверены ?" No stays, Yes builds
    p.commandCycle();
    Derivation& d = derivation();
    std::vector<std::string> premises;
    for (DerivationLine* l = d.firstLine(); l; l = l->next)
        if (l->justification.text == justification::premise()) premises.push_back(internalToUtf8(formulaText(fc().printer, l->formula)));
    EXPECT_EQ(premises, std::vector<std::string>{"Q(a)"});
    EXPECT_EQ(d.firstLine()->next->gap(), 1);
}

// A whole run claims its protocol folder: one of its own.
struct WholeRun : ProgramFixture {
    WholeRun() : ProgramFixture(true) { test::folderWithProtocol(work); }
};

TEST_F(WholeRun, QuitEndsTheRun) {
    t.backend.press("Enter Esc q");
    p.run();
    EXPECT_TRUE(p.context().state.quitRequested);
}

}  // namespace
}  // namespace vtx
