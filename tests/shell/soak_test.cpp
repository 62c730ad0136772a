// A long run of the whole program on the headless screen: seeded random
// keys and mouse events in long sequences, with logic switches, File/New
// and File/Modify, rule applications by hot key and by menu, Save as, Open
// (its protocol stepped or run on), Undo and Redo, view changes and
// switches, on a copy of the bundled installation that holds a second
// logic. After every command the derivation must be well-formed; and every
// so often, and at the end of each sequence, the recording file replayed
// from its start in a session of its own (which loaded only the program's
// current logic) must give the derivation on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/scripted_dialogue.h"
#include "files/derivation_reader.h"
#include "files/engine_protocol.h"
#include "files/protocol_reader.h"
#include "files/replay_driver.h"
#include "files/work_protocol.h"
#include "files/working_files.h"
#include "platform/files_temp_folder.h"
#include "shell/derivation_check.h"
#include "kernel/kernel_accepts.h"
#include "shell/program_driver.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

class Monkey {
public:
    Monkey(HeadlessBackend& backend, unsigned seed) : b_(backend), rng_(seed) {}

    // One action of the table, drawn by weight.
    void act();

private:
    struct Action {
        int weight;
        void (Monkey::*run)();
    };
    static const Action kActions[];

    void navigate() {
        static const char* kKeys[] = {"Up", "Down", "PgUp", "PgDn", "Home", "End", "Ctrl+Home", "Ctrl+End",
                                      "Left", "Right", "Up", "Down"};
        b_.press(kKeys[pick(std::size(kKeys))]);
    }
    // Enter opens a subderivation; Esc twice leaves the menu bar it opens.
    void enterOrLeave() { b_.press(pick(3) ? "Enter" : "Esc Esc"); }
    void selectLines() {
        static const char* kKeys[] = {"Up", "Down", "Space", "Space", "Enter", "Esc"};
        for (int i = pick(5); i >= 0; --i) b_.press(kKeys[pick(std::size(kKeys))]);
    }
    // A rule's hot key (F2..F12 are rules 1..11, the Shift row 12..23),
    // lines chosen for it, maybe a term or formula asked for.
    void ruleByHotKey() {
        b_.pressKey(functionKey(2 + pick(11), pick(3) ? FunctionRow::Plain : FunctionRow::Shift));
        selectLines();
        if (pick(2)) answer();
    }
    void ruleByMenu() {
        b_.press("Esc c a");
        for (int i = pick(12); i > 0; --i) b_.press(pick(4) ? "Down" : "Right");
        b_.press("Enter");
        selectLines();
        if (pick(2)) answer();
    }
    void answer() {
        // Terms and formulas of the first order logics, and formulas of the
        // propositional one (whose value dialogues ask until one parses).
        static const char* kTerms[] = {"a", "x", "f(a)", "P(a)", "P(b) ⊃ Q(a)", "y", "p", "¬q ⊃ p"};
        b_.type(kTerms[pick(std::size(kTerms))]);
        b_.press("Enter");
    }
    std::string formula(int depth) {
        static const char* kAtoms[] = {"P(a)", "Q(b)", "P(x)", "Q(f(a))", "R(a, b)", "⊥", "p", "q"};
        static const char* kBinary[] = {" ⊃ ", " ∧ ", " ∨ ", " ≡ "};
        switch (depth <= 0 ? 0 : pick(6)) {
            case 0:
            case 1: return kAtoms[pick(std::size(kAtoms))];
            case 2: return "¬" + formula(depth - 1);
            case 3: return std::string(pick(2) ? "∀x " : "∃x ") + "(" + formula(depth - 1) + ")";
            default: return "(" + formula(depth - 1) + kBinary[pick(4)] + formula(depth - 1) + ")";
        }
    }
    // File/New with premises for modus ponens and its goal, then modus
    // ponens (F3) on them from the gap, as a user would do it.
    void ponensProblem() {
        std::string a = formula(2), b = formula(2);
        b_.press("Esc f n y Ins");
        b_.type(a);
        b_.press("Enter Down Ins");
        b_.type("(" + a + ") ⊃ (" + b + ")");
        b_.press("Enter Down Down Space");
        b_.type(b);
        b_.press("Enter Esc y");
        if (pick(2)) b_.press("F3 Up Up Space Down Space Enter");
    }
    // File/New or File/Modify: a few premises and a goal typed in.
    void problem() {
        b_.press(pick(4) ? "Esc f n y" : "Esc f m y");
        for (int i = pick(3); i > 0; --i) {
            b_.press("Ins");
            b_.type(formula(3));
            b_.press("Enter Down");
        }
        b_.press("Down Space");
        b_.type(formula(3));
        b_.press("Enter Esc y");
    }
    void switchLogic() {
        b_.press("Esc f l y");
        for (int i = pick(3); i > 0; --i) b_.press("Down");
        b_.press("Enter");
    }
    void view() {
        static const char* kKeys[] = {"Ctrl+F", "Ctrl+S", "Ctrl+G", "Esc v g", "Esc v f"};
        b_.press(kKeys[pick(std::size(kKeys))]);
    }
    void toggle() {
        static const char* kKeys[] = {"Esc t g", "Esc t u", "Esc t f", "Esc c r",
                                      "Esc c m", "Esc t m", "Esc t r Enter"};
        b_.press(kKeys[pick(std::size(kKeys))]);
    }
    // Clicks anywhere but on the menu bar's Quit.
    void mouse() {
        MouseButton button = pick(4) ? MouseButton::Left : MouseButton::Right;
        int row = 1 + pick(25);
        b_.click(button, 1 + pick(row == 1 ? 60 : 80), row);
    }
    void help() { b_.press(pick(2) ? "F1 Esc" : "F1 Tab Enter Esc"); }
    // Save as under the name offered (and over the file saved before), or
    // Save Tree under the current derivation file's name (refused while
    // that is the file being replayed).
    void saveAs() { b_.press(pick(3) ? "Esc f v Enter y" : "Esc f t Enter y"); }
    // Open the file Save as wrote, or whatever the mask offers first: the
    // question of another logic answered, the protocol run on or stepped.
    void open() {
        b_.press("Esc f o y");
        if (pick(3)) {
            b_.press("End");
            for (int i = 0; i < 12; ++i) b_.press("Backspace");
            b_.type("protocol\\noname.prt");
        }
        b_.press(pick(4) ? "Enter y" : "Enter y y");
        b_.press(pick(2) ? "Enter" : "Space Space Esc y");
    }
    void undo() { b_.press("Esc c u"); }
    void redo() { b_.press("Esc c r"); }
    void typeSomething() {
        static const char* kTexts[] = {"x", " ", "(", "P", "⊃", "1"};
        b_.type(kTexts[pick(std::size(kTexts))]);
    }

    int pick(std::size_t n) { return std::uniform_int_distribution<int>(0, int(n) - 1)(rng_); }

    HeadlessBackend& b_;
    std::mt19937 rng_;
};

const Monkey::Action Monkey::kActions[] = {
    {25, &Monkey::navigate},   {8, &Monkey::enterOrLeave}, {20, &Monkey::ruleByHotKey}, {5, &Monkey::ruleByMenu},
    {3, &Monkey::problem},     {3, &Monkey::ponensProblem},     {2, &Monkey::switchLogic},  {3, &Monkey::view},          {2, &Monkey::toggle},
    {8, &Monkey::mouse},       {1, &Monkey::help},         {3, &Monkey::typeSomething},
    {2, &Monkey::saveAs},      {2, &Monkey::open},         {3, &Monkey::undo},         {2, &Monkey::redo},
};

void Monkey::act() {
    int total = 0;
    for (const Action& a : kActions) total += a.weight;
    int n = pick(std::size_t(total));
    for (const Action& a : kActions) {
        if (n < a.weight) return (this->*a.run)();
        n -= a.weight;
    }
}

// The lines a rule made (not premises, assumptions, axioms or gaps).
int ruleLines(const Derivation& d) {
    int n = 0;
    for (const DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
        std::string_view j = l->justification.text.view();
        if (!l->gap() && !j.empty() && j != justification::premise() && j != justification::assumption() &&
            j != justification::axiom())
            ++n;
    }
    return n;
}

// The lines and the counters of fresh temporary names (the next ones made
// take their numbers from them).
std::string heldText(FormulaContext& fc, Engine& engine) {
    return testing::derivationText(fc, engine.derivation) + "temporaries " +
           std::to_string(fc.symbols.tempVarCounter) + " " + std::to_string(fc.symbols.tempFunctionCounter) + "\n";
}

struct ReplayAll : OpenDecisions {
    bool readOtherLogic(std::string_view) override { return true; }
    bool startProtocol() override { return true; }
};

// What the program's recording file gives when it is read and replayed from
// its start in a fresh session of the program's logic: the derivation as
// text, or why it could not be replayed.
std::string replayedRecording(Program& p, const HostPlaces& places) {
    FileSystem files(places);
    Session session;
    session.loadLogic(files, p.context().config.logicFile);
    HostFile file = files.openForReading(std::string(p.context().config.protocolDir) + std::string(kRecordingFileName));
    if (!file.isOpen()) return "no recording file";
    NumberedLines lines(file);
    ReplayAll yes;
    ReadOutcome read = ReadDerivation(lines, session.engine, yes);
    if (read.status != ReadOutcome::Status::Read) return "the recording does not read";
    if (read.replay) {
        session.flags.replaying = true;
        ProtocolReader reader(lines);
        EngineReplayTarget target(session);
        ReplayDriver driver(reader, session.engine, target);
        if (driver.run() != ReplayStepResult::Ended) return "the recording's replay stopped";
    }
    return heldText(session.fc, session.engine);
}

// A whole number from the environment, or `fallback`: longer runs by hand
// (VTX_SOAK_SEQUENCES, VTX_SOAK_FIRST_SEED, VTX_SOAK_CHECK_EVERY,
// VTX_SOAK_ACTIONS) while the default run stays short.
long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    return *end == '\0' && n > 0 ? n : fallback;
}

TEST(Soak, LongRandomSessionsKeepTheDerivationWellFormed) {
    test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::filesystem::copy(std::string(VTX_BINARY_DIR) + "/install", folder.path(),
                          std::filesystem::copy_options::recursive);
    // A second logic to switch to, in the program's own code page.
    std::filesystem::copy(std::string(VTX_FIXTURES) + "/engine/implication.vtx", folder.path() / "logd");
    const std::string tree = folder.path().string();

    const int kSequences = int(fromEnvironment("VTX_SOAK_SEQUENCES", 40));
    const unsigned firstSeed = unsigned(fromEnvironment("VTX_SOAK_FIRST_SEED", 20261224));
    // Every so many commands the recording is replayed and compared.
    const long checkEvery = fromEnvironment("VTX_SOAK_CHECK_EVERY", 97);
    const int kActionsPerSequence = int(fromEnvironment("VTX_SOAK_ACTIONS", 2000));
    int ruleSteps = 0;  // commands after which more lines stood that a rule made
    int replayChecks = 0;
    long cycles = 0;
    for (int sequence = 0; sequence < kSequences; ++sequence) {
        const unsigned seed = firstSeed + unsigned(sequence);
        std::filesystem::remove(folder.path() / "veritrax.cfg");
        test::TestKit t;
        Program p(t.console, HostPlaces{tree + "/veritrax", tree, tree});
        test::ProgramDriver driver(p, t.backend);
        driver.start();
        Monkey monkey(t.backend, seed);
        for (int i = 0; i < kActionsPerSequence; ++i) monkey.act();
        std::string fault;
        int lastRuleLines = 0;
        const HostPlaces places{tree + "/veritrax", tree, tree};
        // The recording against the screen, also while a replay runs: the
        // replay executes whole records between two commands and each one
        // is recorded again as it is carried out (and held until it ends). Left out only where no
        // recording runs, after a command that ended it (New, Modify,
        // Open, Undo, Redo, a change of logic): the file then holds the work
        // before it, and the next command begins a new recording from the
        // screen.
        auto compareRecording = [&] {
            if (!fault.empty() || !p.context().session.protocol().recording()) return;
            ++replayChecks;
            // A continuous replay hands its records to the host when it
            // ends; every other command's are there when it is done.
            if (p.context().session.flags.continuousReplay()) p.context().workProtocol()->flushRecording();
            std::string replayed = replayedRecording(p, places);
            // The lines themselves: the alias view only names them otherwise.
            const bool aliasView = p.context().session.switches.aliasView;
            p.context().session.switches.aliasView = false;
            std::string shown = heldText(p.context().session.fc, p.context().session.engine);
            p.context().session.switches.aliasView = aliasView;
            if (replayed != shown)
                fault = "the recording replayed gives\n" + replayed + "but the screen shows\n" + shown +
                        "after command " + std::to_string(cycles);
        };
        driver.runScript([&] {
            ++cycles;
            int made = ruleLines(p.context().session.engine.derivation);
            if (made > lastRuleLines) ++ruleSteps;
            lastRuleLines = made;
            if (fault.empty()) {
                fault = test::derivationFault(p.context().session.engine.derivation);
                if (fault.empty()) fault = test::kernelDisagreement(p.context().session.engine);
                if (!fault.empty()) fault += " after command " + std::to_string(cycles);
            }
            if (cycles % checkEvery == 0) compareRecording();
        });
        compareRecording();
        driver.finish();
        ASSERT_EQ(fault, "") << "seed " << seed;
    }
    EXPECT_GT(cycles, kSequences * 200) << "the sequences ran on";
    EXPECT_GT(ruleSteps, 20) << "rules were applied, not only keys pressed";
    EXPECT_GT(replayChecks, kSequences) << "the recording was compared with the screen";
}

}  // namespace
}  // namespace vtx
