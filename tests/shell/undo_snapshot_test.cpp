// Undo and Redo that begin from a snapshot of a replay must leave exactly
// what the replay from the beginning leaves. Two programs get the same
// random commands — rule applications, entering and leaving, moves of the
// cursor, Generalization, Renumber, Undo and Redo — one with snapshots, one
// without; after every command their derivations, recordings, step counts
// and Redo are compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "files/work_protocol.h"
#include "formula/printer.h"
#include "shell/menu_bar.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

// The given premise lines, then Enter once; asked again, the person gives up.
class ChosenPremises : public RuleDialogue {
public:
    std::vector<DerivationLine*> lines;
    std::size_t next = 0;
    bool confirmed = false;
    PremiseAction nextPremiseAction(const PremiseSelection&) override {
        if (next < lines.size()) return lines[next] ? PremiseAction::choose(lines[next++]) : PremiseAction::cancel();
        if (confirmed) return PremiseAction::cancel();
        confirmed = true;
        return PremiseAction::confirm();
    }
    FormulaTree askSubstitution(std::string_view, std::uint8_t, const NameEntry&) override { return nullptr; }
};

struct TwinProgram {
    explicit TwinProgram(bool snapshots) : folder(test::folderWithProtocol(work)), p(t.console, places()) {
        t.backend.press("Enter");
        p.startUp();
        p.loadCurrentLogic();
        EXPECT_TRUE(p.claimWorkingFiles());
        p.context().workProtocol()->useSnapshots(snapshots);
        p.context().session.engine.derivation.setUpProblem({formula("P(a)"), formula("P(a) ⊃ Q(a)"), formula("P(a) ∨ R(a)"),
                                          formula("∀x P(x)")},
                                         formula("Q(a)"));
        settle();
    }
    HostPlaces places() const { return {tree + "/veritrax", folder, folder}; }
    FormulaTree formula(const char* text) { return test::ClaimedProgramFixture::formula(p.context().session.fc, text); }

    // The command's cycle, and a replay it began run to its end.
    void settle() {
        if (!p.context().session.protocol().recording()) p.context().session.protocol().StartRecording();
        while (p.context().session.flags.replaying) p.commandCycle();
        p.context().workProtocol()->flushRecording();
    }
    void apply(int slot, std::vector<int> premises) {
        ChosenPremises dialogue;
        for (int n : premises) dialogue.lines.push_back(p.context().session.engine.derivation.lineNumbered(n));
        p.context().session.applyRule(slot, dialogue);
        p.context().state.redoAvailable = false;
        settle();
    }
    void command(int code) {
        p.DispatchMenuCommand(code);
        settle();
    }

    // Everything a replay decides, as text.
    std::string state() {
        Derivation& d = p.context().session.engine.derivation;
        std::ostringstream out;
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
            out << l->depth() << ' ' << l->number << ' ' << plainFormulaText(p.context().session.fc.printer, l->formula) << " ["
                << l->justification.text.view() << ']';
            for (DerivationLine* r : l->justification.refs)
                if (r) out << ' ' << r->number;
            out << " g" << int(l->gap()) << " u" << int(l->unverified) << " r" << int(l->reachable()) << '\n';
        }
        out << "current " << d.currentLine()->number << " owner " << d.currentOwner()->number << " counter "
            << d.lineCounter << " steps " << p.context().workProtocol()->stepCounter() << " saved "
            << p.context().workProtocol()->savedStepCount() << " redo " << p.context().state.redoAvailable << " gen "
            << p.context().session.switches.generalizeOn << " names " << p.context().session.fc.symbols.names.currentNameCount << " temp "
            << p.context().session.fc.symbols.tempVarCounter << '\n';
        std::ifstream recording(work.path() / "protocol" / "&&&&&&&&.&&&", std::ios::binary);
        out << recording.rdbuf();
        return out.str();
    }

    test::TestKit t;
    test::TempFolder work;
    std::string tree = std::string(VTX_BINARY_DIR) + "/install";
    std::string folder;
    Program p;
};

enum { ImpE = 2, AndI = 4, OrE = 11, AllE = 19 };

// The first line where the two states part, or "" when they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int n = 1;; ++n) {
        const bool more = bool(std::getline(x, l)), other = bool(std::getline(y, r));
        if (!more && !other) return "";
        if (more != other || l != r) return "line " + std::to_string(n) + ": " + l + " | " + r;
    }
}

TEST(UndoFromSnapshot, LeavesWhatTheReplayFromTheBeginningLeaves) {
    TwinProgram fast(true), full(false);
    auto both = [&](auto act) {
        act(fast);
        act(full);
    };
    // A derivation long enough that a replay meets the snapshot window late.
    for (int block = 0; block < 60; ++block) {
        both([](TwinProgram& r) {
            Derivation& d = r.p.context().session.engine.derivation;
            DerivationLine* goal = d.currentOwner()->lastChild;
            r.apply(OrE, {4});
            d.setCurrent(goal->justification.refs[1]);
            r.p.context().session.enterCommand();
            r.apply(ImpE, {2, 3});
            r.p.context().session.leaveCommand();
            d.setCurrent(goal->justification.refs[2]);
            r.p.context().session.enterCommand();
            for (int i = 0; i < 4; ++i) r.apply(AndI, {2, 2});
            r.apply(AllE, {5});  // a temporary variable
        });
    }
    ASSERT_EQ(firstDifference(fast.state(), full.state()), "");

    std::mt19937 random(33);
    for (int step = 0; step < 160; ++step) {
        const int what = int(random() % 11);
        const int line = int(random() % 400) + 1;
        both([&](TwinProgram& r) {
            Derivation& d = r.p.context().session.engine.derivation;
            switch (what) {
                case 0: case 1: case 2: case 3: r.command(menu::Undo); break;
                case 4: if (r.p.context().state.redoAvailable) r.command(menu::Redo); break;
                case 5: r.apply(AndI, {2, 2}); break;
                case 6:
                    if (DerivationLine* l = d.lineNumbered(line)) d.setCurrent(l);
                    if (!r.p.context().session.enterCommand()) r.p.context().session.leaveCommand();
                    r.p.context().state.redoAvailable = false;
                    r.settle();
                    break;
                case 7: r.apply(OrE, {4}); break;
                case 8: r.command(menu::Generalization); break;
                case 9: r.command(menu::Renumber); break;
                case 10: r.apply(AllE, {5}); break;
            }
        });
        ASSERT_EQ(firstDifference(fast.state(), full.state()), "") << "after command " << step << " (" << what << ")";
    }
    EXPECT_GT(fast.p.context().workProtocol()->resumedFromSnapshot(), 40);
    EXPECT_EQ(full.p.context().workProtocol()->resumedFromSnapshot(), 0);
}

}  // namespace
}  // namespace vtx
