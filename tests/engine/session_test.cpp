// The session's commands as the protocol sees them: every recorded command
// reports once, with what its record needs, and a new logic stops
// recording and replay first.
#include "engine/session.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/nec_logic.h"
#include "engine/preferences.h"

namespace vtx::testing {
namespace {

// Writes each report as a line of text, the way a protocol would see it.
struct Transcript : Protocol {
    std::vector<std::string>& lines;
    explicit Transcript(std::vector<std::string>& l) : lines(l) {}

    void StopRecording() override { lines.push_back("stop recording"); }
    void StopReplay() override { lines.push_back("stop replay"); }
    void ruleApplied(const AppliedRule& r) override {
        std::string s = "R " + std::to_string(r.slot);
        for (int n : r.premiseLines) s += " " + std::to_string(n);
        for (const Binding& b : r.entries)
            s += " | " + internalToUtf8(b.name->text.view()) + " " + std::to_string(b.bindingKind);
        lines.push_back(s);
    }
    void subderivationEntered(int n) override { lines.push_back("I " + std::to_string(n)); }
    void subderivationLeft() override { lines.push_back("D"); }
    void renumbered() override { lines.push_back("N"); }
    void generalizationSwitched(bool on) override { lines.push_back(on ? "G" : "O"); }
    void autoMinimizeSwitched(bool on) override { lines.push_back(on ? "A" : "F"); }
};

// Chooses the given lines, confirms, and answers the value questions.
struct Choices : RuleDialogue {
    std::deque<DerivationLine*> lines;
    std::deque<std::string> answers;  // UTF-8
    FormulaContext& fc;
    explicit Choices(FormulaContext& f) : fc(f) {}

    PremiseAction nextPremiseAction(const PremiseSelection&) override {
        if (lines.empty()) return PremiseAction::confirm();
        DerivationLine* l = lines.front();
        lines.pop_front();
        return PremiseAction::choose(l);
    }
    FormulaTree askSubstitution(std::string_view, std::uint8_t kind, const NameEntry&) override {
        if (answers.empty()) return nullptr;
        std::string text = utf8ToInternal(answers.front(), true);
        answers.pop_front();
        return parseFormula(fc, text, fc.symbols.names.currentNameCount, true, SyntacticCategory(kind)).value;
    }
};

struct SessionTest : ::testing::Test, NecLogic {
    SessionTest() : NecLogic(std::string(VTX_BINARY_DIR) + "/install") {
        setProtocol(std::make_unique<Transcript>(lines));
    }
    std::vector<std::string> lines;
    Choices choices{fc};
};

TEST_F(SessionTest, EveryRecordedCommandReportsOnce) {
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "(R(a) ∨ Q(a)) ⊃ Q(a)");
    EXPECT_TRUE(applyRule(1, choices).applied);  // ImpI: no premises, nothing asked
    d.setCurrent(d.lineNumbered(1));
    ASSERT_TRUE(enterCommand());
    choices.lines = {d.lineNumbered(2)};
    choices.answers = {"R(a)"};
    EXPECT_TRUE(applyRule(8, choices).applied);  // OrI1 asks for B
    choices.lines = {d.lineNumbered(2), d.lineNumbered(3)};
    EXPECT_TRUE(applyRule(2, choices).applied);  // ImpE on lines 2 and 3 closes the goal
    EXPECT_TRUE(leaveCommand());
    EXPECT_FALSE(leaveCommand());  // at the top: nothing to leave, nothing recorded
    d.setCurrent(d.lineNumbered(2));
    EXPECT_FALSE(enterCommand());
    renumberCommand();
    setGeneralization(true);
    setAutoMinimize(true);
    setAutoMinimize(false);
    EXPECT_TRUE(switches.generalizeOn);
    EXPECT_FALSE(switches.autoMinimize);
    EXPECT_EQ(lines, (std::vector<std::string>{"R 1", "I 1", "R 8 2 | B 2", "R 2 2 3", "D", "N", "G", "A", "F"}));
}

TEST_F(SessionTest, FailedAndCancelledApplicationsRecordNothing) {
    problem({"P(a)"}, "Q(a)");
    RuleOutcome goalDoesNotFit = applyRule(1, choices);
    ASSERT_TRUE(goalDoesNotFit.stopped);
    EXPECT_EQ(goalDoesNotFit.stopped->code, err::RuleNotApplicable);
    struct Cancel : Choices {
        using Choices::Choices;
        PremiseAction nextPremiseAction(const PremiseSelection&) override { return PremiseAction::cancel(); }
    } cancel{fc};
    RuleOutcome cancelled = applyRule(6, cancel);  // AndE1, Esc at once
    EXPECT_FALSE(cancelled.applied || cancelled.stopped);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SessionTest, ANewLogicStopsRecordingAndReplayFirst) {
    FileSystem files(hostPlacesOfThisProcess());
    LogicLoadReport again = loadLogic(files, std::string(VTX_BINARY_DIR) + "/install/logd/nec.vtx");
    EXPECT_TRUE(again.fileFound);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(lines, (std::vector<std::string>{"stop recording", "stop replay"}));
}

TEST(Preferences, EverySwitchGoesIntoTheConfigurationAndBack) {
    Switches on{true, true, true, true, true, true, true};
    Configuration saved = withPreferences(Configuration{}, on, 2);
    EXPECT_EQ(saved.viewStyle, 2);
    Switches back = switchesOf(saved);
    EXPECT_FALSE(back.aliasView) << "the alias view always starts off";
    back.aliasView = true;
    EXPECT_EQ(back, on);
    for (int i = 0; i < 6; ++i) {
        Switches one;
        bool* fields[] = {&one.generalizeOn,   &one.autoMinimize,   &one.filterOn,
                          &one.unificationOn, &one.autoSaveConfig, &one.followGoal};
        *fields[i] = true;
        EXPECT_EQ(switchesOf(withPreferences(Configuration{}, one, 1)), one) << "switch " << i;
    }
}

}  // namespace
}  // namespace vtx::testing
