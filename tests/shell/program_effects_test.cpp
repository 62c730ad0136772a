// What the program's commands do, checked on the state they leave and on
// literal rows of the screen at fixed positions.
#include <gtest/gtest.h>

#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/commands.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

using test::forEachCase;
using test::ProgramFixture;

// The program started in a folder of its own, whose configuration file the
// test writes; the logic, help and fonts are the installation's (drive A:).
struct ConfiguredProgram : ProgramFixture {
    ConfiguredProgram() : ProgramFixture(true) {}

    void configure(std::string_view preferences, std::string_view logic = "A:\\logd\\nec.vtx") {
        std::string text = "[Files]\r\nLogic File=" + std::string(logic) +
                           "\r\nHelp File=A:\\logd\\vhelp.hlp\r\nLogic Dir=A:\\logd\\\r\n[Preferences]\r\n" +
                           std::string(preferences);
        test::putHostFile(work.path(), "veritrax.cfg", text);
    }
    Configuration saved() {
        Configuration c;
        loadConfiguration(c, p.context().files);
        return c;
    }
};

TEST_F(ConfiguredProgram, PreferencesAreTakenAtStartUp) {
    configure("View Style=0\r\nGeneralize=Yes\r\nFilter1=Yes\r\nUnification=Yes\r\nAuto Save Config=Yes\r\nMinimize=Yes\r\n");
    start();
    EXPECT_EQ(p.context().session.switches, (Switches{true, true, true, true, true, false}));
    EXPECT_EQ(p.context().window.viewStyle(), ViewStyle::Full);
    EXPECT_EQ(row(1), "╒═ Alt H - Help ═════════════════════ Generalization   Filter  Unification ════↑");
    EXPECT_EQ(p.menuMarks().switches, p.context().session.switches);
    EXPECT_EQ(MarkMenuItem(" Auto Minimize", menu::AutoMinimize, p.menuMarks()), "\xFB" "Auto Minimize");
}

TEST_F(ConfiguredProgram, SaveConfigWritesEverySwitchAndTheView) {
    struct Case {
        const char* keys;  // from the derivation window, the menu
        bool Configuration::*field;
    };
    const Case cases[] = {
        {"Esc t g", &Configuration::generalizeOn},   {"Esc t m", &Configuration::autoMinimize},
        {"Esc t f", &Configuration::filterOn},       {"Esc t u", &Configuration::unificationOn},
        {"Esc t a", &Configuration::autoSaveConfig},
    };
    configure("View Style=1\r\n");
    start();
    forEachCase(cases, &Case::keys, [&](const Case& c) {
        t.backend.press(c.keys);
        p.commandCycle();
        t.backend.press("Esc t c");
        p.commandCycle();
        Configuration written = saved();
        EXPECT_TRUE(written.*c.field);
        for (const Case& other : cases) {
            if (other.field != c.field) {
                EXPECT_FALSE(written.*other.field) << "also on: " << other.keys;
            }
        }
        t.backend.press(c.keys);  // off again for the next row
        p.commandCycle();
    });
    t.backend.press("Esc v g Esc t c");
    p.commandCycle();
    p.commandCycle();
    EXPECT_EQ(saved().viewStyle, 2);
}

TEST_F(ConfiguredProgram, TheLogicsErrorsAreShownOnceItIsLoaded) {
    configure("", "C:\\broken.vtx");
    test::putHostFile(work.path(), "broken.vtx",
                      "[Letter Sort]\r\nMETAFORMULA=A\r\n[Rule1]\r\nNumber=1\r\nName=Bad\r\nRule=A A\r\n");
    t.backend.press("Enter");
    p.startUp();
    t.backend.snapshot();
    t.backend.press("Enter");
    p.loadCurrentLogic();
    ASSERT_EQ(t.backend.snapshots().size(), 1u);
    EXPECT_EQ(snapshotCells(0, 10, 29, 53), "╒═════ Ошибка #12 ══════╕");
    EXPECT_EQ(snapshotCells(0, 12, 29, 53), "│ Это не правило вывода │");
    EXPECT_EQ(p.context().session.engine.rules[1], nullptr);
}

// Each window and dialogue asks for its own help topic; the viewer shows
// the topic's title in its top edge (row 5 on 25 rows). ImpE is the rule
// right of the first in the rule list; Ctrl+F1 is rule 24, ∃-introduction
// backwards, which asks for the term.
TEST_F(ProgramFixture, HelpShowsTheTopicOfWhereTheUserIs) {
    struct Case {
        const char* keys;   // to where help is asked for
        const char* leave;  // after the help is closed
        const char* top;    // the viewer's top edge
    };
    const Case cases[] = {
        {"", "", "│╒═══════════════════════════════ Окно вывода ════════════════════════════════╕│"},
        {"Space", "Esc", "│╒══════════════════════════════ Список правил ═══════════════════════════════╕│"},
        {"Space Right Enter", "Esc", "│╒══════════════════════════════ Выбор посылок ═══════════════════════════════╕│"},
        {"Esc t Down", "Esc Esc", "│╒══════════════════════════════════ Filter ══════════════════════════════════╕│"},
        {"Ctrl+F1 Enter", "a Enter", "│╒═════════════════════════════ Ввод подстановки ═════════════════════════════╕│"},
        // The file-name prompt names no topic: it takes the command's, Export.
        {"Esc f x", "Esc", "│╒══════════════════════════════════ Export ══════════════════════════════════╕│"},
        {"Esc f n y", "Esc y", "│╒═════════════════════════════ Редактор посылок ═════════════════════════════╕│"},
    };
    start();
    Derivation& d = p.context().session.engine.derivation;
    d.setUpProblem({}, parseFormula(p.context().session.fc, utf8ToInternal("∃ y P(y)"), p.context().session.fc.symbols.names.currentNameCount, false,
                                    SyntacticCategory::Formula).value);
    forEachCase(cases, &Case::keys, [&](const Case& c) {
        const std::size_t shot = t.backend.snapshots().size();
        t.backend.press(c.keys);
        t.backend.press("Alt+H");
        t.backend.snapshot();
        t.backend.press("Esc");
        t.backend.press(c.leave);
        while (!t.backend.scriptDone()) p.commandCycle();
        ASSERT_EQ(t.backend.snapshots().size(), shot + 1);
        EXPECT_EQ(snapshotRow(shot, 5), c.top);
    });
}

// A click on the current row enters the subderivation of an owner line and
// leaves the current subderivation from any other line.
TEST_F(ProgramFixture, AClickOnTheCurrentRowEntersOrLeaves) {
    start();
    Derivation& d = p.context().session.engine.derivation;
    d.setUpProblem({}, parseFormula(p.context().session.fc, utf8ToInternal("P(a) ⊃ Q(a)"), p.context().session.fc.symbols.names.currentNameCount, false,
                                    SyntacticCategory::Formula).value);
    t.backend.press("F2 Enter");  // ImpI: owner line 1, with P(a) assumed and Q(a) to reach
    p.commandCycle();
    DerivationLine* owner = d.lineNumbered(1);
    ASSERT_TRUE(owner && owner->ownsSubderivation());
    d.setCurrent(owner);
    p.context().window.Redisplay();
    const int screenRow = 1 + p.context().window.list().row;
    t.backend.click(MouseButton::Left, 10, screenRow);
    p.commandCycle();
    EXPECT_EQ(d.currentOwner(), owner);
    EXPECT_EQ(d.currentLine(), owner->firstChild);  // the assumption
    t.backend.click(MouseButton::Left, 10, 1 + p.context().window.list().row);
    p.commandCycle();
    EXPECT_EQ(d.currentOwner(), &d.derivationRoot);
    EXPECT_EQ(d.currentLine(), owner);
}

// An error that stops a rule is shown while the premise window still
// stands on the info row; the row is cleared once the box is gone.
TEST_F(ProgramFixture, AnErrorStoppingARuleIsShownBeforeTheWindowIsTidied) {
    start();
    Derivation& d = p.context().session.engine.derivation;
    d.setUpProblem({parseFormula(p.context().session.fc, utf8ToInternal("P(x)"), p.context().session.fc.symbols.names.currentNameCount, false,
                                 SyntacticCategory::Formula).value},
                   parseFormula(p.context().session.fc, utf8ToInternal("∀ x P(x)"), p.context().session.fc.symbols.names.currentNameCount, false,
                                SyntacticCategory::Formula).value);
    t.backend.press("Shift+F10 Enter");  // rule 21, ∀-introduction: x is free in the premise
    t.backend.snapshot();
    t.backend.press("Enter");
    p.commandCycle();
    ASSERT_EQ(t.backend.snapshots().size(), 1u);
    EXPECT_EQ(snapshotRow(0, 19), "⊢ ∀ x A ⇒ ⊢ A" + std::string(67, ' '));
    EXPECT_EQ(snapshotCells(0, 10, 23, 59), "╒═══════════ Ошибка #20 ════════════╕");
    EXPECT_EQ(snapshotCells(0, 12, 23, 59), "│ Варьирование свободной переменной │");
    EXPECT_EQ(row(19), std::string(80, ' '));
}

TEST_F(ProgramFixture, EscInAStepByStepReplayAsksBeforeItStops) {
    start();
    test::ScriptedReplay& replay = stepReplay(100);
    t.backend.press("Esc");
    t.backend.snapshot();
    t.backend.press("n");
    p.commandCycle();
    EXPECT_EQ(snapshotCells(0, 12, 25, 57), "│ Прекратить чтение протокола ? │");
    EXPECT_EQ(snapshotCells(0, 14, 25, 57), "│           Yes   No            │");
    EXPECT_TRUE(p.context().session.flags.replaying);
    EXPECT_EQ(replay.stops, 0);
    t.backend.press("Esc y");
    p.commandCycle();
    EXPECT_EQ(replay.stops, 1);
    EXPECT_FALSE(p.context().session.flags.replaying);
    EXPECT_EQ(replay.steps, 0);
}

// The table holds every item of the menu that can be chosen, the printer
// type list (60, on no menu), and no item that opens a box; Redo can be
// chosen only after Undo.
TEST_F(ProgramFixture, TheCommandTableCoversTheMenu) {
    const int dispatched[] = {12, 16, 13, 90, 91, 11, 50, 81, 82, 83, 84, 85, 14, 15, 92, 93, 94, 17, 10, 67,
                              68, 69, 80, 62, 63, 21, 65, 66, 64, 74, 73, 72, 76, 22, 190, 100, 95, 200};
    start();
    for (int code : dispatched) {
        EXPECT_NE(findMenuCommand(code), nullptr) << code;
        EXPECT_TRUE(p.menuBarForTests().setEnabled(code, code != menu::Redo)) << code << " is not on the menu";
    }
    for (int code : {0, 2, 3, 4, 5, 18, 70, 71}) EXPECT_EQ(findMenuCommand(code), nullptr) << code;
    EXPECT_NE(findMenuCommand(menu::ChoosePrinter), nullptr);
    EXPECT_EQ(menuCommands().size(), std::size(dispatched) + 1);
    t.backend.press("Esc c r");  // Redo is disabled: R is Renumber
    p.commandCycle();
    EXPECT_TRUE(p.context().session.flags.derivationChanged);
}

}  // namespace
}  // namespace vtx
