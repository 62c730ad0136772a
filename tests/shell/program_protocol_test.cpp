// Keeping the work on the screen: the recording of a run in its own
// protocol folder, Save as and Open with the protocol replayed step by step
// and continuously, checkpoints, Undo and Redo, Save Tree onto the active
// name, a file of another logic.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/work_protocol.h"
#include "formula/parser.h"
#include "formula/signs.h"
#include "shell/menu_bar.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

// The two modus ponens steps of the problem.
constexpr const char* kFirstStep = "F3 Up Up Up Space Down Space Enter";  // 2, 3 ⊢ 6 Q(a)
constexpr const char* kSecondStep = "F3 Up Space Up Space Enter";         // 6, 4 closes the goal

struct ProtocolFixture : test::ClaimedProgramFixture {
    // P(a), P(a) ⊃ Q(a), Q(a) ⊃ R(a) ⊢ R(a), with the recording begun.
    void problem() {
        derivation().setUpProblem({formula("P(a)"), formula("P(a) ⊃ Q(a)"), formula("Q(a) ⊃ R(a)")},
                                  formula("R(a)"));
        p.context().window.SetViewStyle(ViewStyle::Full);
        cycle("Left");  // a key that means nothing: the first cycle begins the recording
    }

    // The first step saved as protocol\noname.prt and opened again, its
    // protocol started step by step and its two switch records passed: the
    // next Space meets the recorded ImpE.
    void savedAndSteppedToTheFirstApplication() {
        startClaimed();
        problem();
        cycle(kFirstStep);
        cycle("Esc f v Enter");
        p.context().config.protocol = "protocol\\noname.prt";
        cycle("Esc f o y Enter Enter y");
        cycle("Space Enter");
        cycle("Space Enter");
    }

    // A cycle with the screen kept where the first keys leave it; the
    // number of that snapshot.
    std::size_t cycleShowing(const char* keys, const char* thenKeys) {
        t.backend.press(keys);
        const std::size_t shot = t.backend.snapshots().size();
        t.backend.snapshot();
        t.backend.press(thenKeys);
        runCycle();
        return shot;
    }

    WorkProtocol& protocol() { return *p.context().workProtocol(); }
    // The derivation from its first line: the cursor put there first (a
    // key that means nothing ends the cycle).
    test::Rows shown() {
        cycle("Ctrl+Home Left");
        return rows(2, 7);
    }
    // The text line of the message box in a snapshot, or "".
    std::string boxLine(std::size_t shot, const std::string& text) {
        const std::string line = "│ " + text + " │";
        for (int r = 1; r <= 25; ++r)
            if (snapshotRow(shot, r).find(line) != std::string::npos) return line;
        return "";
    }
    test::Rows rows(int first, int last, int width = 24) { return t.now().text({2, first, width, last}); }
};

const test::Rows kAfterFirst{
    "2    P(a)              ",
    "3    P(a) ⊃ Q(a)       ",
    "4    Q(a) ⊃ R(a)       ",
    "6    Q(a)              ",
    "1    ⊢                 ",
    "5    R(a)              ",
};
const test::Rows kComplete{
    "2    P(a)              ",
    "3    P(a) ⊃ Q(a)       ",
    "4    Q(a) ⊃ R(a)       ",
    "6    Q(a)              ",
    "5    R(a)              ",
    "                       ",
};
const test::Rows kStart{
    "2    P(a)              ",
    "3    P(a) ⊃ Q(a)       ",
    "4    Q(a) ⊃ R(a)       ",
    "1    ⊢                 ",
    "5    R(a)              ",
    "                       ",
};

TEST_F(ProtocolFixture, UndoTakesBackTheLastStepOnlyAndRedoBringsItBack) {
    startClaimed();
    problem();
    // Only the two switch records: Undo does nothing and Redo stays off.
    EXPECT_EQ(protocol().stepCounter(), 2);
    cycle("Esc c u");
    EXPECT_FALSE(p.context().session.flags.replaying);
    EXPECT_FALSE(p.context().state.redoAvailable);
    EXPECT_EQ(rows(2, 7), kStart);

    cycle(kFirstStep);
    ASSERT_EQ(rows(2, 7), kAfterFirst);
    cycle(kSecondStep);
    ASSERT_EQ(rows(2, 7), kComplete);
    cycle("Enter Esc c u");  // "Вывод завеpшен", then Undo
    EXPECT_EQ(protocol().savedStepCount(), 4);
    EXPECT_TRUE(p.context().state.redoAvailable);
    while (p.context().session.flags.replaying) p.commandCycle();
    EXPECT_EQ(shown(), kAfterFirst);
    EXPECT_TRUE(p.context().session.flags.derivationChanged);

    cycle("Esc c r");
    EXPECT_FALSE(p.context().state.redoAvailable);
    t.backend.press("Enter");  // "Вывод завеpшен" again, and no other box
    while (p.context().session.flags.replaying) p.commandCycle();
    EXPECT_TRUE(t.backend.scriptDone());
    EXPECT_EQ(shown(), kComplete);
}

// File/Logic starts a new recording: what Undo took back cannot be redone
// into another logic's derivation.
TEST_F(ProtocolFixture, FileLogicTakesRedoAway) {
    startClaimed();
    problem();
    cycle(kFirstStep);
    cycle("Esc c u");
    while (p.context().session.flags.replaying) p.commandCycle();
    ASSERT_TRUE(p.context().state.redoAvailable);
    cycle("Esc f l y");
    EXPECT_FALSE(p.context().state.redoAvailable);
}

TEST_F(ProtocolFixture, RenumberThenUndo) {
    startClaimed();
    problem();
    cycle(kFirstStep);
    p.DispatchMenuCommand(menu::Renumber);
    EXPECT_EQ(rows(2, 7), (test::Rows{
                              "1    P(a)              ",
                              "2    P(a) ⊃ Q(a)       ",
                              "3    Q(a) ⊃ R(a)       ",
                              "4    Q(a)              ",
                              "5    ⊢                 ",
                              "6    R(a)              ",
                          }));
    cycle("Esc c u");
    while (p.context().session.flags.replaying) p.commandCycle();
    EXPECT_EQ(shown(), kAfterFirst);
}

// Save as, then Open with the protocol: step by step with Space, Enter to go
// on continuously, the checkpoint stops it and shows its label, and the end.
TEST_F(ProtocolFixture, SavedWorkReplaysStepByStepToItsEnd) {
    startClaimed();
    problem();
    cycle(kFirstStep);
    std::size_t shot = cycleShowing("Esc t r", "Enter");  // the checkpoint, with the label offered
    EXPECT_EQ(snapshotCells(shot, 11, 20, 59), "╒═══════ Имя контрольной точки ════════╕");
    EXPECT_EQ(snapshotCells(shot, 12, 20, 59), "│Lable                                 │");
    cycle(kSecondStep);
    cycle("Enter Esc f v Enter");  // "Вывод завеpшен"; Save as protocol\\noname.prt
    EXPECT_FALSE(p.context().session.flags.derivationChanged);
    ASSERT_TRUE(std::filesystem::exists(work.path() / "protocol" / "noname.prt"));

    p.context().config.protocol = "protocol\\noname.prt";
    cycle("Esc f o y Enter Enter y");  // the mask protocol\\*.prt, its one file, the protocol started
    EXPECT_TRUE(p.context().session.flags.stepReplay);
    EXPECT_NE(row(1).find(" Protocol "), std::string::npos) << row(1);
    EXPECT_EQ(shown(), kStart);

    // The two switch records, each asked with its question.
    shot = cycleShowing("Space", "Enter");
    EXPECT_EQ(boxLine(shot, "Буду выключать генерализацию"), "│ Буду выключать генерализацию │");
    cycle("Space Enter");
    // The first application: its rule asked, then carried out, a key
    // after each of its two premises.
    shot = cycleShowing("Space", "Enter Space Space");
    EXPECT_EQ(boxLine(shot, "Буду использовать правило ImpE"), "│ Буду использовать правило ImpE │");
    EXPECT_EQ(shown(), kAfterFirst);
    // Enter: on continuously, up to the checkpoint, which shows its label
    // and goes back to step by step once confirmed.
    cycle("Enter");
    EXPECT_FALSE(p.context().session.flags.stepReplay);
    shot = t.backend.snapshots().size();
    t.backend.snapshot();
    t.backend.press("Enter");
    p.commandCycle();
    EXPECT_EQ(boxLine(shot, "Lable"), "│ Lable │");
    EXPECT_TRUE(p.context().session.flags.stepReplay);
    cycle("Space Enter Space Space Enter");  // the second application, "Вывод завеpшен"
    EXPECT_EQ(shown(), kComplete);
    shot = cycleShowing("Space", "Enter");
    EXPECT_EQ(boxLine(shot, "КОНЕЦ протокола"), "│ КОНЕЦ протокола │");
    EXPECT_FALSE(p.context().session.flags.replaying);
    EXPECT_EQ(row(1).find(" Protocol "), std::string::npos) << row(1);
    EXPECT_TRUE(t.backend.scriptDone());
}

// ⊢ P(a) ⊃ Q(a): ⊃-introduction, into its subderivation and out again,
// saved; step by step, Esc on the question of leaving ends the replay
// inside the subderivation.
TEST_F(ProtocolFixture, EscOnLeavingInStepModeEndsTheReplayBeforeIt) {
    startClaimed();
    Derivation& d = derivation();
    d.setUpProblem({}, formula("P(a) ⊃ Q(a)"));
    p.context().window.SetViewStyle(ViewStyle::Full);
    cycle("Left");
    t.backend.press("Enter");  // the rule has no premises to choose
    p.applyRule(1);
    d.setCurrent(d.lineNumbered(1));
    cycle("Ins");
    ASSERT_EQ(d.currentOwner(), d.lineNumbered(1));
    cycle("Del");
    ASSERT_EQ(d.currentOwner(), &d.derivationRoot);
    cycle("Esc f v Enter");
    p.context().config.protocol = "protocol\\noname.prt";
    cycle("Esc f o y Enter Enter y");
    ASSERT_TRUE(p.context().session.flags.stepReplay);
    cycle("Space Enter");
    cycle("Space Enter");
    cycle("Space Enter");  // ⊃-introduction
    const std::size_t entering = cycleShowing("Space", "Enter");
    EXPECT_EQ(boxLine(entering, "Буду входить в подвывод со строки 1"), "│ Буду входить в подвывод со строки 1 │");
    EXPECT_EQ(d.currentOwner(), d.lineNumbered(1));
    const std::size_t leaving = cycleShowing("Space", "Esc");
    EXPECT_EQ(boxLine(leaving, "Буду выходить из подвывода"), "│ Буду выходить из подвывода │");
    EXPECT_FALSE(p.context().session.flags.replaying);
    EXPECT_EQ(d.currentOwner(), d.lineNumbered(1));
    EXPECT_EQ(row(1).find(" Protocol "), std::string::npos) << row(1);
    EXPECT_TRUE(t.backend.scriptDone());
}

TEST_F(ProtocolFixture, SaveTreeOntoTheActiveNameIsRefused) {
    startClaimed();
    problem();
    p.context().config.protocol = "protocol\\tree.prt";
    const std::size_t shot = cycleShowing("Esc f t Enter", "Enter");
    EXPECT_EQ(boxLine(shot, "Нельзя писать в активный протокол"), "│ Нельзя писать в активный протокол │");
    EXPECT_FALSE(std::filesystem::exists(work.path() / "protocol" / "tree.prt"));
    // Another name is written, and becomes the current derivation file.
    t.backend.press("Esc f t End Backspace Backspace Backspace Backspace");
    t.backend.type("2.prt");
    cycle("Enter");
    EXPECT_TRUE(std::filesystem::exists(work.path() / "protocol" / "tree2.prt"));
    EXPECT_EQ(p.context().config.protocol, "protocol\\tree2.prt");
    EXPECT_TRUE(t.backend.scriptDone());
}

// A tree file whose first line names another logic: No leaves the
// derivation as it was; Yes reads it.
TEST_F(ProtocolFixture, OpeningAFileOfAnotherLogicAsks) {
    startClaimed();
    problem();
    cycle(kFirstStep);
    p.context().config.protocol = "protocol\\a.prt";
    t.backend.press("Esc f t End Backspace Backspace Backspace Backspace Backspace");
    t.backend.type("first.prt");
    cycle("Enter");
    cycle("Esc f n y Esc y");  // a new derivation: nothing but its gap
    const std::filesystem::path file = work.path() / "protocol" / "first.prt";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes = "Other" + bytes.substr(bytes.find('\r'));
    std::ofstream(file, std::ios::binary) << bytes;

    std::size_t shot = cycleShowing("Esc f o y Enter Enter", "n");
    EXPECT_EQ(boxLine(shot, "Протокол записан в системе Other. Читать?"),
              "│ Протокол записан в системе Other. Читать? │");
    EXPECT_EQ(derivation().lineNumbered(6), nullptr);
    // A tree file has no protocol: the kernel checks its line 6, derived by
    // no replay, and no box says the derivation is unverified.
    cycle("Esc f o y Enter Enter y");
    EXPECT_EQ(shown(), kAfterFirst);
    EXPECT_FALSE(derivation().holdsUnverified());
    EXPECT_FALSE(p.context().session.flags.replaying);
    EXPECT_TRUE(t.backend.scriptDone());
}

// A run that ends without its shut-down (its process gone, and with it the
// lock) leaves its recording; the next run on the folder restores the
// derivation from it before it records anew.
TEST_F(ProtocolFixture, ARecordingLeftBehindIsRestored) {
    {
        test::TestKit k;
        Program dying(k.console, HostPlaces{tree + "/veritrax", folder(), folder()});
        k.backend.press("Enter");
        dying.startUp();
        ASSERT_TRUE(dying.claimWorkingFiles());
        dying.loadCurrentLogic();
        FormulaContext& fc = dying.context().session.fc;
        dying.context().session.engine.derivation.setUpProblem(
            {formula(fc, "P(a)"), formula(fc, "P(a) ⊃ Q(a)"), formula(fc, "Q(a) ⊃ R(a)")}, formula(fc, "R(a)"));
        dying.context().window.SetViewStyle(ViewStyle::Full);
        k.backend.press("Left");
        dying.commandCycle();
        k.backend.press(kFirstStep);
        dying.commandCycle();
    }
    ASSERT_TRUE(std::filesystem::exists(work.path() / "protocol" / "&&&&&&&&.&&&"));

    startClaimed();
    p.context().window.SetViewStyle(ViewStyle::Full);
    t.backend.press("y");
    p.offerRestore();
    EXPECT_TRUE(p.context().session.flags.replaying);
    while (p.context().session.flags.replaying) runCycle();
    EXPECT_EQ(shown(), kAfterFirst);
    EXPECT_TRUE(t.backend.scriptDone());
}

// While one run holds the protocol folder, a second one started on it says
// so and ends, and the first one's recording is as it was.
TEST_F(ProtocolFixture, ASecondRunLeavesTheFolderAlone) {
    startClaimed();
    problem();
    cycle(kFirstStep);
    const std::filesystem::path recording = work.path() / "protocol" / "&&&&&&&&.&&&";
    auto bytes = [&] {
        std::ifstream in(recording, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    test::TestKit k;
    Program second(k.console, HostPlaces{tree + "/veritrax", folder(), folder()});
    k.backend.press("Enter");
    second.startUp();
    const std::size_t shot = k.backend.snapshots().size();
    k.backend.snapshot();
    k.backend.press("Enter");
    EXPECT_FALSE(second.claimWorkingFiles());
    const test::Rows shownThen = k.backend.snapshots().at(shot).textRows();
    EXPECT_TRUE(std::any_of(shownThen.begin(), shownThen.end(), [](const std::string& r) {
        return r.find("│ Папка протокола занята другой программой: protocol\\ │") != std::string::npos;
    }));
    EXPECT_EQ(bytes(), before);
}

// Step by step, each premise of a recorded application is chosen on the
// screen: the premise window on the info row (the premises matched so far,
// the one being chosen on its own background), the line under the cursor,
// and a key awaited before the next one. Esc there asks; No goes on.
TEST_F(ProtocolFixture, StepReplayShowsEachPremiseChosen) {
    savedAndSteppedToTheFirstApplication();
    // ImpE, its question answered; the screen kept at each wait and at the
    // question.
    t.backend.press("Space Enter");
    const std::size_t first = t.backend.snapshots().size(), second = first + 1, asked = first + 2;
    t.backend.snapshot();
    t.backend.press("Space");
    t.backend.snapshot();
    t.backend.press("Esc");
    t.backend.snapshot();
    t.backend.press("n Space");
    runCycle();

    struct Shown {
        std::size_t shot;
        const char* infoAttrs;  // "A;A ⊃ B" on the info row
        test::Rows window;      // the first cells of the first three rows
    };
    const Shown waits[] = {
        {first, "32 32 65 65 6d 65 65 65", {"14 14", "40 40", "40 40"}},
        {second, "32 32 62 62 6a 62 62 62", {"40 40", "14 14", "40 40"}},
    };
    for (const Shown& w : waits) {
        SCOPED_TRACE("premise " + std::to_string(w.shot - first + 1));
        const ScreenDump& screen = t.backend.snapshots().at(w.shot);
        EXPECT_EQ(screen.text({1, 19, 12, 19})[0], "A;A ⊃ B  ⇒ B");
        EXPECT_EQ(screen.attrs({1, 19, 8, 19})[0], w.infoAttrs);
        EXPECT_EQ(screen.text({2, 2, 24, 7}), kStart);
        EXPECT_EQ(screen.attrs({2, 2, 3, 4}), w.window);
    }
    EXPECT_EQ(boxLine(asked, "Прекратить чтение протокола ?"), "│ Прекратить чтение протокола ? │");
    // Applied once the last key came; the info row cleared again.
    EXPECT_EQ(rows(2, 7), kAfterFirst);
    EXPECT_EQ(cells(19, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(p.context().session.flags.stepReplay);
    EXPECT_TRUE(t.backend.scriptDone());
}

// Yes to ending the replay while a premise is shown: the application is
// not made and the replay is over.
TEST_F(ProtocolFixture, EndingTheReplayAtAPremiseLeavesTheApplicationUndone) {
    savedAndSteppedToTheFirstApplication();
    cycle("Space Enter Esc y");
    EXPECT_FALSE(p.context().session.flags.replaying);
    EXPECT_EQ(derivation().lineNumbered(6), nullptr);
    EXPECT_EQ(shown(), kStart);
    EXPECT_EQ(cells(19, 1, 80), std::string(80, ' '));
    EXPECT_EQ(row(1).find(" Protocol "), std::string::npos) << row(1);
    EXPECT_TRUE(t.backend.scriptDone());
}

// The first step and a checkpoint after it saved, then opened in the given
// view and replayed on continuously up to the checkpoint, its label
// confirmed.
void replayToTheCheckpoint(ProtocolFixture& f, ViewStyle style) {
    f.startClaimed();
    f.problem();
    f.cycle(kFirstStep);
    f.cycle("Esc t r Enter");  // the checkpoint "Lable"
    f.cycle("Esc f v Enter");
    f.p.context().config.protocol = "protocol\\noname.prt";
    f.cycle("Esc f o y Enter Enter y");
    f.p.context().window.SetViewStyle(style);
    f.cycle("Enter");  // on continuously
    f.t.backend.press("Enter");  // the label, when it comes
    while (f.p.context().session.flags.replaying && !f.p.context().session.flags.stepReplay) f.runCycle();
    EXPECT_TRUE(f.p.context().session.flags.replaying);
}

// Confirmed during a continuous replay in the Short view, a checkpoint
// builds the view again from its first line, as choosing the view does.
TEST_F(ProtocolFixture, ACheckpointConfirmedInTheShortViewRebuildsIt) {
    replayToTheCheckpoint(*this, ViewStyle::Short);
    EXPECT_EQ(p.context().session.engine.derivation.currentLine(), p.context().session.engine.derivation.lineNumbered(2));
    EXPECT_EQ(rows(2, 7, 13), (test::Rows{"2    P(a)   ", "3    P(a) ⊃ ", "4    Q(a) ⊃ ", "6    Q(a)   ",
                                          "1    ⊢      ", "5    R(a)   "}));
    EXPECT_EQ(t.now().attrs({2, 2, 2, 3}), (test::Rows{"14", "40"}));
    EXPECT_TRUE(t.backend.scriptDone());
}

// In the Full view the cursor stays where the replay left it: on the gap,
// the window scrolled to it.
TEST_F(ProtocolFixture, ACheckpointConfirmedInTheFullViewKeepsTheCursor) {
    replayToTheCheckpoint(*this, ViewStyle::Full);
    EXPECT_EQ(p.context().session.engine.derivation.currentLine(), p.context().session.engine.derivation.lineNumbered(1));
    EXPECT_EQ(rows(2, 4, 13), (test::Rows{"1    ⊢      ", "5    R(a)   ", "            "}));
    EXPECT_TRUE(t.backend.scriptDone());
}

}  // namespace
}  // namespace vtx
