// Line numbers are 16 bits: a rule application whose new lines could not
// all be numbered is refused with error 24 before it changes anything, and
// one that fits takes the last numbers there are. The counter is set near
// the end rather than 65,000 lines made: the numbers already given out are
// all below it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nec_logic.h"
#include "engine/scripted_dialogue.h"
#include "formula/errors.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

enum { ImpI = 1, ImpE = 2, OrE = 11 };

struct Case {
    const char* name;
    int rule;
    std::vector<int> premises;
    const char* goal;
    int counter;  // lineCounter before the application
    bool applied;
    int counterAfter;
};

TEST(LineNumbers, AnApplicationThatWouldRunOutOfNumbersIsRefused) {
    NecLogic nec(std::string(VTX_BINARY_DIR) + "/install");
    ScriptedDialogue script(nec.fc);
    // Modus ponens makes one line; ⊃-introduction a gap, the subgoal and an
    // assumption; ∨-elimination an owner line more and three lines in each
    // of its two subderivations.
    const Case cases[] = {
        {"one line, the last number", ImpE, {2, 3}, "R(a)", 0xFFFF, true, 0},
        {"one line, none left", ImpE, {2, 3}, "R(a)", 0, false, 0},
        {"three lines, the last three numbers", ImpI, {}, "R(a) ⊃ P(a)", 0xFFFD, true, 0},
        {"three lines, two left", ImpI, {}, "R(a) ⊃ P(a)", 0xFFFE, false, 0xFFFE},
        {"seven lines, exactly seven left", OrE, {4}, "P(a)", 0xFFF9, true, 0},
        {"seven lines, six left", OrE, {4}, "P(a)", 0xFFFA, false, 0xFFFA},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        nec.problem({"P(a)", "P(a) ⊃ Q(a)", "P(a) ∨ P(a)"}, c.goal);
        nec.d.lineCounter = std::uint16_t(c.counter);
        const std::string before = derivationText(nec.fc, nec.d);
        std::vector<int> shown;
        RuleOutcome outcome = applyScripted(nec, script, c.rule, c.premises, {}, shown);
        EXPECT_EQ(outcome.applied, c.applied);
        EXPECT_EQ(nec.d.lineCounter, c.counterAfter);
        if (c.applied) {
            EXPECT_TRUE(shown.empty());
            // The new lines took the numbers up to the last one.
            int highest = 0;
            for (DerivationLine* l = nec.d.firstLine(); l; l = nec.d.nextInDisplay(l))
                highest = std::max(highest, int(l->number));
            EXPECT_EQ(highest, kMaxLineNumber) << derivationText(nec.fc, nec.d);
        } else {
            EXPECT_EQ(shown, std::vector<int>{err::TooManyLines});
            EXPECT_EQ(derivationText(nec.fc, nec.d), before);
        }
    });
}

}  // namespace
}  // namespace vtx::testing
