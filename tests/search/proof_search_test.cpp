// The proof search on the problems of the derivation scripts and on
// sequents that do not hold: what it finds must be carried out by the
// engine in a fresh session with the protocol recording and replay
// complete from the file, as vtxcheck --check replays it; what does not
// hold must never be found. The seconds given are bounds on the search,
// not expectations of speed.
#include <gtest/gtest.h>

#include <cctype>

#include <fstream>
#include <sstream>

#include "engine/nec_logic.h"
#include "engine/scripted_dialogue.h"
#include "platform/files_temp_folder.h"
#include "search/plan_application.h"
#include "search/proof_search.h"
#include "support/test_case.h"
#include "search/temporaries.h"
#include "tools/vtxprove.h"

namespace vtx::testing {
namespace {

std::string installTree() { return std::string(VTX_BINARY_DIR) + "/install"; }

struct Problem {
    std::string logic;
    std::vector<std::string> premises;  // UTF-8
    std::string goal;
    std::string name = {};
};

// In the test's name and its failures, a problem is its name.
void PrintTo(const Problem& p, std::ostream* out) { *out << p.name; }

// The problem of a derivation script: its "premise" and "goal" lines.
Problem scriptProblem(const std::string& folder, const std::string& script, const std::string& logic) {
    Problem p{logic, {}, {}, folder + "/" + script};
    std::ifstream in(std::string(VTX_FIXTURES) + "/engine/" + folder + "/" + script + ".txt");
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("premise ")) p.premises.push_back(line.substr(8));
        if (line.starts_with("goal ")) p.goal = line.substr(5);
    }
    return p;
}

Sequent sequentOf(NecLogic& logic, const Problem& p) {
    Sequent s;
    for (const std::string& text : p.premises) s.add(lineText(logic.fc, logic.formula(text)));
    s.goal = lineText(logic.fc, logic.formula(p.goal));
    return s;
}

SearchOutcome search(NecLogic& scratch, const Sequent& problem, double seconds) {
    SearchLimits limits;
    limits.seconds = seconds;
    ProofSearch search(scratch, limits);
    return search.prove(problem);
}

std::vector<Problem> provable() {
    std::vector<Problem> out;
    for (int n = 1; n <= 17; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "P%02d", n);
        out.push_back(scriptProblem("pelletier", name, "nec.vtx"));
    }
    for (const char* n : {"P03", "P09", "P10", "P11", "P13"}) out.push_back(scriptProblem("intuitionistic", n, "int.vtx"));
    out.push_back(scriptProblem("equality", "symm", "eq.vtx"));
    out.push_back(scriptProblem("equality", "trans", "eq.vtx"));
    out.push_back(Problem{"hilbert.vtx", {}, "p ⊃ p", "hilbert/p ⊃ p"});
    // Instances built from formulas that are not the problem's (¬¬p, ...):
    // found by combining the axiom schemas.
    out.push_back(Problem{"hilbert.vtx", {}, "¬¬p ⊃ p", "hilbert/double negation"});
    out.push_back(Problem{"hilbert.vtx", {}, "p ⊃ ¬¬p", "hilbert/double negation introduced"});
    out.push_back(Problem{"hilbert.vtx", {}, "(q ⊃ r) ⊃ ((p ⊃ q) ⊃ (p ⊃ r))", "hilbert/syllogism"});
    out.push_back(Problem{"hilbert.vtx", {}, "(¬p ⊃ p) ⊃ p", "hilbert/consequentia mirabilis"});
    out.push_back(Problem{"hilbert.vtx", {"¬¬p"}, "p", "hilbert/from a premise"});
    out.push_back(Problem{"nec.vtx", {"∀x (P(x) ⊃ Q(x))", "∀x P(x)"}, "∀x Q(x)", "quantifiers"});
    out.push_back(Problem{"nec.vtx", {"∃x (P(x) ∧ Q(x))"}, "∃x P(x) ∧ ∃x Q(x)", "witness"});
    // Terms left to unification: at the goal, between two premises, and
    // between a backward rule's premise and its goal.
    for (const char* n : {"P20", "P32", "P35"}) out.push_back(scriptProblem("pelletier", n, "nec.vtx"));
    out.push_back(Problem{"nec.vtx", {"∀x (P(x) ∧ Q(x))"}, "∃y (P(y) ∧ Q(y))", "one witness for two subgoals"});
    return out;
}

class Provable : public ::testing::TestWithParam<Problem> {};

TEST_P(Provable, FoundAndReplayedCompleteFromItsFile) {
    const Problem& p = GetParam();
    NecLogic scratch(installTree(), p.logic);
    ASSERT_TRUE(scratch.report.fileFound);
    Sequent problem = sequentOf(scratch, p);
    SearchOutcome outcome = search(scratch, problem, 30);
#ifdef VTX_SANITIZE
    // The sanitizers make the search many times slower: a search the
    // bound cut short there proves nothing either way (the release run
    // finds every one of these within a second or two).
    if (outcome.result == SearchResult::TimedOut) GTEST_SKIP() << p.name << ": longer than 30 s under the sanitizers";
#endif
    ASSERT_EQ(outcome.result, SearchResult::Found) << p.name;
    ASSERT_TRUE(outcome.plan);
    EXPECT_GT(outcome.plan->steps(), 0);

    vtx::test::TempFolder folder;
    NecLogic session(installTree(), p.logic);
    int lines = 0;
    std::string file = (folder.path() / "found.prt").string();
    EXPECT_EQ(writeProof(session, problem, *outcome.plan, file, lines), "") << p.name;
    EXPECT_GT(lines, int(problem.hypotheses.size()));
}

INSTANTIATE_TEST_SUITE_P(Problems, Provable, ::testing::ValuesIn(provable()),
                         [](const ::testing::TestParamInfo<Problem>& info) {
                             std::string name = "problem_" + std::to_string(info.index) + "_";
                             for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The invalid sequents the soundness tests attack the engine with, and the
// problems among Pelletier's 1-17 that do not hold intuitionistically: a
// bounded try never finds anything.
TEST(ProofSearch, WhatDoesNotHoldIsNeverFound) {
    std::vector<Problem> invalid = {
        {"nec.vtx", {"P(a)"}, "P(b)"},
        {"nec.vtx", {"∃x P(x)"}, "∀x P(x)"},
        {"nec.vtx", {"P(x)"}, "∀x P(x)"},
        {"nec.vtx", {"∀x ∃y R(x,y)"}, "∃y ∀x R(x,y)"},
        {"nec.vtx", {"∃x P(x)", "∃x Q(x)"}, "∃x (P(x) ∧ Q(x))"},
        {"nec.vtx", {"∀x ∃y R(x,y)"}, "∃y R(y,y)"},
        {"nec.vtx", {"∀x ∃y R(x,y)", "∀x ∀y (R(x,y) ⊃ Q(y))"}, "∀x Q(x)"},
        {"nec.vtx", {"∃x P(x)", "∀x (P(x) ⊃ Q(x,x))"}, "∀y Q(y,y)"},
        {"nec.vtx", {"∀x (P(x) ⊃ Q(x))", "P(a)"}, "Q(b)"},
        {"nec.vtx", {"∃x P(x)", "∃x ¬P(x)"}, "⊥"},
        {"nec.vtx", {}, "∃x P(x) ⊃ P(a)"},
        {"nec.vtx", {"P ∨ Q"}, "P"},
        {"nec.vtx", {"∀x (P(x) ∨ Q(x))"}, "∀x P(x) ∨ ∀x Q(x)"},
        {"int.vtx", {"¬¬P"}, "P"},
        {"int.vtx", {}, "P ∨ ¬P"},
        {"int.vtx", {}, "((P ⊃ Q) ⊃ P) ⊃ P"},
        {"int.vtx", {"¬∀x P(x)"}, "∃x ¬P(x)"},
        {"int.vtx", {}, "(P ⊃ Q) ∨ (Q ⊃ P)"},
        {"int.vtx", {"¬(P ∧ Q)"}, "¬P ∨ ¬Q"},
        {"eq.vtx", {"a = b"}, "∀x (x = b)"},
        {"eq.vtx", {"P(a)"}, "P(b)"},
        {"eq.vtx", {"f(a) = f(b)"}, "a = b"},
        {"eq.vtx", {"a = b"}, "b = c"},
        {"eq.vtx", {"∀x (x = a ⊃ P(x))"}, "∀x P(x)"},
        {"hilbert.vtx", {}, "p"},
        {"hilbert.vtx", {}, "(p ⊃ q) ⊃ p"},
        {"hilbert.vtx", {}, "¬p ⊃ p"},
        {"hilbert.vtx", {}, "(p ⊃ q) ⊃ (q ⊃ p)"},
        {"hilbert.vtx", {"p ⊃ q"}, "q"},
        {"hilbert.vtx", {"¬p ⊃ ¬q"}, "p ⊃ q"},
    };
    for (const char* n : {"P01", "P02", "P04", "P05", "P06", "P07", "P08", "P12", "P14", "P15", "P16", "P17"})
        invalid.push_back(scriptProblem("pelletier", n, "int.vtx"));
    test::forEachCase(invalid, &Problem::goal, [&](const Problem& p) {
        NecLogic scratch(installTree(), p.logic);
        ASSERT_TRUE(scratch.report.fileFound);
        SearchOutcome outcome = search(scratch, sequentOf(scratch, p), 1);
        EXPECT_NE(outcome.result, SearchResult::Found) << p.logic << ": " << p.goal;
        EXPECT_FALSE(outcome.plan) << p.goal;
        EXPECT_GT(outcome.figures.applications, 0) << p.goal;
    });
}

bool substitutes(const PlanNode& plan) {
    auto steps = plan.forward;
    if (plan.backward) steps.push_back(plan.last);
    for (const PlanStep& s : steps)
        if (!s.substitution.empty()) return true;
    for (const PlanChild& c : plan.children)
        if (c.plan && substitutes(*c.plan)) return true;
    return false;
}

// A term left open by the rule that makes a temporary variable, and found
// by unification: for the premise of modus ponens, then for the witness
// of the goal. The plan carries the global substitutions with the values
// the search's own session named, and is carried out in a fresh session,
// whose engine numbers its temporary variables its own way, complete.
TEST(ProofSearch, ATermLeftOpenIsFoundByUnificationAndCarriedOutWithItsValues) {
    NecLogic scratch(installTree());
    Problem p{"nec.vtx", {"∀x (P(x) ⊃ Q(x))", "P(a)"}, "∃y Q(y)", "postponed"};
    Sequent problem = sequentOf(scratch, p);
    SearchOutcome outcome = search(scratch, problem, 30);
    ASSERT_EQ(outcome.result, SearchResult::Found);
    EXPECT_TRUE(substitutes(*outcome.plan));

    // The session has made two temporary variables of its own already, so
    // that its engine names the plan's first one T3.
    NecLogic session(installTree());
    session.switches.unificationOn = false;  // the values are the plan's, not the engine's own search
    session.problem({"∀x (P(x) ⊃ Q(x))", "P(a)", "∀x R(x)"}, "∃y Q(y)");
    ScriptedDialogue script(session.fc);
    std::vector<int> shown;
    const std::string forAll = lineText(session.fc, session.formula("∀x R(x)"));
    int all = 0;
    for (DerivationLine* l = session.d.firstLine(); l; l = session.d.nextInDisplay(l))
        if (!l->gap() && lineText(session.fc, l->formula) == forAll) all = l->number;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(applyScripted(session, script, 19, {all}, {}, shown).applied);  // AllE
    ASSERT_TRUE(applyPlan(session, *outcome.plan));
    EXPECT_FALSE(session.d.hasGap());
    std::vector<std::string> texts;
    for (DerivationLine* l = session.d.firstLine(); l; l = session.d.nextInDisplay(l))
        if (!l->gap() && !l->ownsSubderivation()) texts.push_back(internalToUtf8(lineText(session.fc, l->formula)));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "R(T1)"), texts.end());  // the session's own stay
    EXPECT_NE(std::find(texts.begin(), texts.end(), "R(T2)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Q(a)"), texts.end());
}

// A plan's global substitution is the engine's to allow: a value that
// holds an eigenvariable introduced after the temporary variable (here x,
// by AllI under ExI) is refused and changes no line; a closed term is
// taken.
TEST(ProofSearch, APlannedSubstitutionTheEngineForbidsIsRefused) {
    NecLogic session(installTree());
    session.problem({"∀x ∃y R(x,y)"}, "∃y ∀x R(x,y)");
    ScriptedDialogue script(session.fc);
    std::vector<int> shown;
    auto enterOpen = [&] {
        for (DerivationLine* l = session.d.firstLine(); l; l = session.d.nextInDisplay(l))
            if (l->ownsSubderivation() && l->gapBelow()) session.d.setCurrent(l);
        return session.enterCommand();
    };
    ASSERT_TRUE(applyScripted(session, script, 23, {}, {}, shown).applied);  // ExI with T
    ASSERT_TRUE(enterOpen());
    ASSERT_TRUE(applyScripted(session, script, 21, {}, {}, shown).applied);  // AllI
    ASSERT_TRUE(enterOpen());
    const std::string goal = internalToUtf8(lineText(session.fc, session.d.currentOwner()->lastChild->formula));
    ASSERT_EQ(goal, "R(x,T1)");

    auto substitution = [](const char* value) {
        PlanNode plan;
        PlanStep step;
        step.slot = 28;  // Subst free
        step.substitution = {{"T1", value}};
        plan.forward.push_back(step);
        return plan;
    };
    EXPECT_FALSE(applyPlan(session, substitution("x")));
    EXPECT_EQ(internalToUtf8(lineText(session.fc, session.d.currentOwner()->lastChild->formula)), goal);
    EXPECT_TRUE(applyPlan(session, substitution("a")));
    EXPECT_EQ(internalToUtf8(lineText(session.fc, session.d.currentOwner()->lastChild->formula)), "R(x,a)");
}

// The names of temporary variables are whole names: T1 is not a part of
// T12, nor of a special sign whose code is the letter's.
TEST(ProofSearch, TemporaryNamesAreReplacedWhole) {
    const std::map<std::string, std::string> names{{"T1", "T7"}, {"T2", "f(x)"}};
    struct Case {
        std::string text, renamed;
        bool mentionsT1;
    };
    const std::string sign = "\xFFT";
    for (const Case& c : std::vector<Case>{
             {"P(T1)", "P(T7)", true},
             {"P(T12,T2)", "P(T12,f(x))", false},
             {"Q(T1,T1)", "Q(T7,T7)", true},
             {sign + "1(T21)", sign + "1(T21)", false},
             {"R(a)", "R(a)", false},
         }) {
        EXPECT_EQ(renamed(c.text, names), c.renamed) << c.text;
        EXPECT_EQ(mentions(c.text, "T1"), c.mentionsT1) << c.text;
    }
}

// Inside a derivation under way: the goal of a subderivation is searched
// from the lines in its reach, and the plan carried out there finishes the
// whole derivation through the session's own commands.
TEST(ProofSearch, AGoalInsideADerivationIsProvedWhereItStands) {
    NecLogic logic(installTree());
    logic.problem({"P ∧ Q"}, "(R ⊃ Q) ∧ (R ⊃ P)");
    ScriptedDialogue script(logic.fc);
    std::vector<int> shown;
    ASSERT_TRUE(applyScripted(logic, script, 5, {}, {}, shown).applied);  // AndI back
    DerivationLine* second = nullptr;
    for (DerivationLine* l = logic.d.firstLine(); l; l = l->next)
        if (l->ownsSubderivation()) second = l;
    ASSERT_TRUE(second);
    logic.d.setCurrent(second);
    ASSERT_TRUE(logic.enterCommand());

    Sequent goal = sequentAtGoal(logic);
    EXPECT_EQ(internalToUtf8(goal.goal), "R ⊃ P");
    NecLogic scratch(installTree());
    SearchOutcome outcome = search(scratch, goal, 30);
    ASSERT_EQ(outcome.result, SearchResult::Found);
    ASSERT_TRUE(applyPlan(logic, *outcome.plan));
    EXPECT_TRUE(logic.d.hasGap());  // the first subgoal is still open
    EXPECT_FALSE(second->gapBelow());
}

}  // namespace
}  // namespace vtx::testing
