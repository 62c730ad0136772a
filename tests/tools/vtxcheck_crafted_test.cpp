// vtxcheck --check on derivation files crafted from the format alone: a
// problem whose premises, gaps and goals stand in an odd order, a rule whose
// goal rests on premise lines and alternatives, a file that states no goal,
// and what --json says each file proves.
#include <gtest/gtest.h>


#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "tools/crafted_file.h"
#include "tools/vtxcheck_run.h"

namespace vtx::testing {
namespace {

const std::string kLogd = std::string(VTX_BINARY_DIR) + "/install/logd/";
const std::string kAlternatives = std::string(VTX_FIXTURES) + "/engine/alternatives.vtx";

class CraftedFiles : public vtx::test::FilesTest {
protected:
    CheckRun check(const std::string& logic, const std::string& bytes, bool json = false) {
        put("crafted.prt", bytes);
        std::vector<std::string> args = {logic, "--check", (home / "crafted.prt").string()};
        if (json) args.push_back("--json");
        return vtxcheckIn(home, args);
    }
};

// Q, then a gap with goal Q, then P(x), then a gap with goal ∀x P(x):
// Generalization on, Reit of Q closes the first goal, and ∀-introduction
// backward on ∀x P(x) would close its subgoal P(x) by identity with the
// premise after the first gap — P(x) ⊢ ∀x P(x).
TEST_F(CraftedFiles, APremiseAfterAGapIsAHypothesisOfTheEigenvariable) {
    const auto rows = problemRows({{"premise", "Q"}, {"goal", "Q"}, {"premise", "P(x)"}, {"goal", "∀x P(x)"}});
    // Reit is rule 37 and ∀-introduction rule 21 in each of them.
    const std::pair<const char*, const char*> logics[] = {
        {"nec.vtx", "NEC-ND-1"}, {"int.vtx", "INT-ND-1"}, {"eq.vtx", "EQ-ND-1"}};
    test::forEachCase(logics, test::firstOf, [&](const auto& row) {
        const auto& [logic, saveId] = row;
        CheckRun r = check(kLogd + logic, craftedFile(saveId, rows, {"G", "R", "37", "1", "0", "0", "R", "21", "0", "0", "S"}));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "crafted.prt: stopped at record 3 (file line 108): error 20 Варьирование свободной переменной\n");
    });
}

// A line without justification before the gap is no goal: it is a line the
// file asserts, and a protocol starting from it is not vouched for (Reit
// of it would close the goal Q(a) from P(a) alone).
TEST_F(CraftedFiles, AnUnjustifiedLineBeforeTheGapIsNoGoal) {
    const std::vector<CraftedGroup> rows = {{0, "P(a)", false, 1, "premise", {}},
                                            {0, "Q(a)", false, 2, "", {}},
                                            {0, "⊢", true, 3, "", {}},
                                            {2, "Q(a)", false, 4, "", {}}};
    CheckRun r = check(kLogd + "nec.vtx", craftedFile("NEC-ND-1", rows, {"O", "F", "R", "37", "2", "0", "0", "S"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("unverified: the protocol starts from a derived line (line 2)"), std::string::npos) << r.out;
}

// Either: A ⊢ B ⇒ ⊢ A ⊃ B | ⊢ B. Given the premise line P, the goal Q
// opens two alternatives; neither is proved, so Q is not.
TEST_F(CraftedFiles, PremiseLinesOfARuleWithAlternativesProveNothing) {
    const auto rows = problemRows({{"premise", "P"}, {"goal", "Q"}});
    CheckRun r = check(kAlternatives, craftedFile("ALT-1", rows, {"R", "3", "1", "0", "0", "S"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "crafted.prt: open: 2 goals (lines 6, 8)\n");
    // One alternative proved proves the goal.
    const auto identity = problemRows({{"premise", "P"}, {"premise", "P ⊃ Q"}, {"goal", "Q"}});
    r = check(kAlternatives, craftedFile("ALT-1", identity, {"R", "3", "1", "0", "0", "S"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "crafted.prt: complete\n");
}

// Premises alone, or a gap without a goal: nothing is proved, nothing is
// complete.
TEST_F(CraftedFiles, AFileThatStatesNoGoalIsNotComplete) {
    const std::vector<CraftedGroup> premisesOnly = {{0, "P(a)", false, 1, "premise", {}},
                                                    {2, "P(a) ⊃ Q(a)", false, 2, "premise", {}}};
    const std::vector<CraftedGroup> gapOnly = {{0, "P(a)", false, 1, "premise", {}}, {2, "⊢", true, 2, "", {}}};
    for (const auto& rows : {premisesOnly, gapOnly}) {
        CheckRun r = check(kLogd + "nec.vtx", craftedFile("NEC-ND-1", rows, {"S"}));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "crafted.prt: no goal\n");
        r = check(kLogd + "nec.vtx", craftedFile("NEC-ND-1", rows, {"S"}), true);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("\"status\": \"no goal\""), std::string::npos) << r.out;
    }
}

// --json states each goal with the premises in its reach, printed as the
// program prints them; a problem with metaletters or substitution nodes
// states no sequent of the logic.
TEST_F(CraftedFiles, JsonStatesTheSequentsVouchedFor) {
    const auto rows = problemRows({{"premise", "P(a,)"}, {"goal", "P(a)"}, {"premise", "Q(b)"}, {"goal", "Q(b)"}});
    CheckRun r = check(kLogd + "nec.vtx", craftedFile("NEC-ND-1", rows, {"S"}), true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"premises\": [\"P(a)\", \"Q(b)\"], \"goals\": [\"P(a)\", \"Q(b)\"]"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"sequents\": [{\"premises\": [\"P(a)\"], \"goal\": \"P(a)\"}, "
                         "{\"premises\": [\"P(a)\", \"Q(b)\"], \"goal\": \"Q(b)\"}]"),
              std::string::npos)
        << r.out;

    struct Case {
        const char* premise;
        const char* goal;
        const char* said;
    };
    const Case cases[] = {
        Case{"A", "A", "crafted.prt: unverified: the problem holds a metaletter (line 1)\n"},
        Case{"P(a)", "@ x a P(x)", "crafted.prt: unverified: the problem holds a substitution (line 3)\n"},
        Case{"P(t)", "P(t)", "crafted.prt: unverified: the problem holds a metaletter (line 1)\n"},
    };
    test::forEachCase(cases, &Case::goal, [&](const Case& c) {
        r = check(kLogd + "nec.vtx", craftedFile("NEC-ND-1", problemRows({{"premise", c.premise}, {"goal", c.goal}}), {"S"}));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.said);
    });
}

}  // namespace
}  // namespace vtx::testing
