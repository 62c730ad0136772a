// Derivations of sequents that do not hold, tried through every rule that
// could let one through: the step that would make the fault is refused
// with its error and leaves the derivation as it was.
#include <functional>

#include "engine/scripted_derivation.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

using Errors = std::vector<int>;

struct Step {
    int rule;
    std::vector<int> premises;
    std::vector<std::string> answers;
};

struct Attack {
    const char* sequent;  // what the steps would derive
    std::vector<const char*> premises;
    const char* goal;
    std::vector<Step> setup;  // legitimate steps; a negative rule enters that line
    Step attack;
    int error;
};

class SoundnessAttack : public NecScenario {
protected:
    enum { Subst = 27, SubstFree = 28, AllIVar = 38, ExEVar = 39, Reit = 37 };

    void run(const std::vector<Attack>& attacks) {
        test::forEachCase(attacks, &Attack::sequent, [&](const Attack& a) {
            problem(a.premises, a.goal);
            for (const Step& s : a.setup) {
                if (s.rule < 0) {
                    enter(-s.rule);
                    continue;
                }
                apply(s.rule, s.premises, s.answers);
                ASSERT_TRUE(shown.empty()) << "setup step " << s.rule << "\n" << dump();
            }
            const std::string before = dump();
            apply(a.attack.rule, a.attack.premises, a.attack.answers);
            EXPECT_EQ(shown, Errors{a.error}) << dump();
            EXPECT_EQ(dump(), before);
            EXPECT_FALSE(finished());
        });
    }
};

// A term put in for a variable under a quantifier that binds one of its
// variables, in each rule that puts a term in.
TEST_F(SoundnessAttack, CaptureByTheLocalSubstitution) {
    run({
        {"∀y R(y,y) ⊢ ∀x ∀y R(x,y)", {"∀y R(y,y)"}, "∀x ∀y R(x,y)", {}, {AllIVar, {}, {"y"}}, err::BadSubstitution},
        {"∃x ∀y R(x,y) ⊢ ∀y R(y,y)", {"∃x ∀y R(x,y)"}, "∀y R(y,y)", {}, {ExEVar, {2}, {"y"}}, err::BadSubstitution},
        {"∀x ∃y R(x,y) ⊢ ∃y R(y,y)", {"∀x ∃y R(x,y)"}, "∃y R(y,y)", {}, {AllETerm, {2}, {"y"}}, err::BadSubstitution},
        {"∀x ∃y R(x,y) ⊢ ∃y R(f(y),y)", {"∀x ∃y R(x,y)"}, "∃y R(f(y),y)", {}, {AllETerm, {2}, {"f(y)"}}, err::BadSubstitution},
        {"∀y R(y,y) ⊢ ∃x ∀y R(x,y)", {"∀y R(y,y)"}, "∃x ∀y R(x,y)", {}, {ExITerm, {}, {"y"}}, err::BadSubstitution},
    });
}

// The turnstile alone is the formula of a gap line: typed as a value it
// would put a gap's sign inside a line, which no file could give back.
TEST_F(SoundnessAttack, TheTurnstileIsNoValue) {
    enum { LEM = 30 };
    run({
        {"P(a) ⊢ P(a) ∨ ⊢", {"P(a)"}, "Q(a)", {}, {OrI1, {2}, {"⊢"}}, err::WrongKind},
        {"⊢ ⊢ ∨ ¬⊢", {}, "Q(a)", {}, {LEM, {}, {"⊢"}}, err::WrongKind},
        {"∀x P(x) ⊢ P(⊢)", {"∀x P(x)"}, "Q(a)", {}, {AllETerm, {2}, {"⊢"}}, err::WrongKind},
    });
}

// Eigenvariables the user names: free in a hypothesis, in the goal, no
// variable at all.
TEST_F(SoundnessAttack, EigenvariablesChosenByHand) {
    run({
        {"P(x) ⊢ ∀x P(x)", {"P(x)"}, "∀x P(x)", {}, {AllI, {}, {}}, err::FreeVariableVaried},
        {"P(x) ⊢ ∀y P(y)", {"P(x)"}, "∀y P(y)", {}, {AllIVar, {}, {"x"}}, err::FreeVariableVaried},
        {"P(a) ⊢ ∀x P(x)", {"P(a)"}, "∀x P(x)", {}, {AllIVar, {}, {"a"}}, err::WrongKind},
        {"P(a) ⊢ P(b)", {"P(a)"}, "P(b)", {}, {AllIForward, {2}, {"a"}}, err::WrongKind},
        {"∃x P(x) ⊢ ∀x P(x)", {"∃x P(x)"}, "∀x P(x)", {{AllIVar, {}, {"y"}}, {-1, {}, {}}}, {ExEVar, {2}, {"y"}}, err::IllegalFreeVariable},
        {"∃x P(x) ⊢ P(a)", {"∃x P(x)"}, "P(a)", {}, {ExEVar, {2}, {"a"}}, err::WrongKind},
        {"∃x P(x), Q(x) ⊢ ∃y (P(y) ∧ Q(y))", {"∃x P(x)", "Q(x)"}, "∃y (P(y) ∧ Q(y))", {}, {ExE, {2}, {}}, err::FreeVariableVaried},
        {"∃x P(x) ∧ ∃x Q(x) ⊢ ∃x (P(x) ∧ Q(x))",
         {"∃x P(x) ∧ ∃x Q(x)"},
         "∃x (P(x) ∧ Q(x))",
         {{AndE1, {2}, {}}, {AndE2, {2}, {}}, {ExEVar, {4}, {"u"}}, {-1, {}, {}}},
         {ExEVar, {5}, {"u"}},
         err::FreeVariableVaried},
        {"∀x ∃y R(x,y) ⊢ ∃y ∀x R(x,y)",
         {"∀x ∃y R(x,y)"},
         "∃y ∀x R(x,y)",
         {{AllETerm, {2}, {"x"}}, {ExEVar, {4}, {"u"}}, {-1, {}, {}}, {ExITerm, {}, {"u"}}, {-5, {}, {}}},
         {AllI, {}, {}},
         err::FreeVariableVaried},
    });
}


// ∀y ∃x R(x,y) ⊢ ∃x ∀y R(x,y): the witness T1 of the goal would have to be
// the z of the ∃-elimination made after it. T2, made after z, may take z;
// T1 must not reach it through T2, by hand in two steps or in one, nor by
// unification.
TEST_F(SoundnessAttack, AnOldTemporaryNeverReachesAYoungerEigenvariableThroughAnother) {
    auto setUp = [this] {
        problem({"∀y ∃x R(x,y)", "∀w Q(w)"}, "∃x ∀y R(x,y)");
        apply(ExI);
        enter(1);
        apply(AllI);
        enter(5);
        apply(AllETerm, {2}, {"y"});
        apply(ExEVar, {9}, {"z"});
        enter(7);
        apply(AllE, {3});
        ASSERT_EQ(dump(), "2 ∀ y ∃ x R(x,y) [premise]\n3 ∀ w Q(w) [premise]\n1 -->?\n  5 -->?\n"
                          "    9 ∃ x R(x,y) [AllE 2]\n    7 -->?\n      12 R(z,y) [assumption]\n"
                          "      13 Q(T2) [AllE 3]\n      10 ⊢\n      11 R(T1,y)\n    8 R(T1,y) [ExE 9 7]\n"
                          "  6 ∀ y R(T1,y) [AllI 5]\n4 ∃ x ∀ y R(x,y) [ExI 1]\n");
    };
    auto substitute = [this](std::vector<std::pair<std::string, std::string>> values) {
        script.globalValues.typed = std::move(values);
        script.globalValues.refused.clear();
        apply(SubstFree);
    };

    setUp();
    substitute({{"T1", "T2"}});
    ASSERT_NE(dump().find("11 R(T2,y)"), std::string::npos) << dump();
    std::string before = dump();
    substitute({{"T2", "z"}});
    EXPECT_EQ(script.globalValues.refused, Errors{err::BadSubstitution});
    EXPECT_EQ(dump(), before);

    setUp();
    before = dump();
    substitute({{"T1", "T2"}, {"T2", "z"}});
    EXPECT_EQ(dump(), before);

    setUp();
    before = dump();
    switches.unificationOn = true;
    substitute({});
    EXPECT_EQ(dump().find("11 R(z,y)"), std::string::npos) << dump();
    EXPECT_FALSE(finished()) << dump();
}

// Lines out of the current subderivation's reach are no premises: an
// assumption of a finished sibling, the conclusion below the open owner.
TEST_F(SoundnessAttack, LinesOutOfReachAreNoPremises) {
    problem({}, "(P ⊃ P) ∧ P");
    apply(AndIBack);
    enter(3);
    apply(ImpI);
    leave();
    enter(1);
    ASSERT_EQ(dump(), "3 -->+\n  4 -->+\n    10 P [assumption]\n  5 P ⊃ P [ImpI 4]\n1 -->?\n  6 ⊢\n  7 P\n"
                      "2 (P ⊃ P) ∧ P [AndI 3 1]\n");
    const std::string before = dump();
    const std::vector<Step> steps = {{Reit, {10}, {}}, {AndE2, {2}, {}}, {AndI, {10, 10}, {}}};
    test::forEachCase(steps, &Step::rule, [&](const Step& s) {
        apply(s.rule, s.premises, s.answers);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(dump(), before);
    });
}

// With Generalization a result goes out as far as its premises reach, never
// past the assumption it rests on: Q from the assumption P stays inside, and
// the sibling goal Q stays open.
TEST_F(SoundnessAttack, GeneralizationKeepsAResultInsideItsAssumption) {
    problem({"P ⊃ Q"}, "(P ⊃ R) ∧ Q");
    switches.generalizeOn = true;
    apply(AndIBack);
    enter(4);
    apply(ImpI);
    enter(5);
    const std::string inside = dump();
    apply(ImpE, {11, 2});
    EXPECT_TRUE(shown.empty()) << dump();
    EXPECT_NE(dump().find("    11 P [assumption]\n    12 Q [ImpE 11 2]\n"), std::string::npos) << inside << dump();
    EXPECT_FALSE(finished()) << dump();
}

// ⊢ (P ∧ P) ∨ R from nothing: the first alternative, worked on by
// ∧-introduction backward, dissolves and leaves its open subgoals ⊢ P above
// its conclusion P ∧ P in the top list. From the second alternative, P ∧ P
// is in reach, and ∧-elimination with Generalization puts P right below
// it. That P rests on the subgoals above it, which therefore stay open.
TEST_F(SoundnessAttack, AResultNeverClosesAGoalAboveIt) {
    for (bool generalize : {true, false}) {
        SCOPED_TRACE(generalize ? "Generalization on" : "Generalization off");
        problem({}, "(P ∧ P) ∨ R");
        apply(OrIBack);
        enter(3);
        setAutoMinimize(true);
        apply(AndIBack);
        setAutoMinimize(false);
        ASSERT_EQ(dump(), "8 -->?\n  9 ⊢\n  10 P\n4 -->?\n  11 ⊢\n  12 P\n5 P ∧ P [AndI 8 4]\n1 -->!\n  6 ⊢\n  7 R\n"
                          "2 (P ∧ P) ∨ R [OrI 5 1]\n");
        enter(1);
        switches.generalizeOn = generalize;
        apply(AndE1, {5});
        EXPECT_TRUE(shown.empty()) << dump();
        EXPECT_NE(dump().find(generalize ? "5 P ∧ P [AndI 8 4]\n13 P [AndE 5]\n" : "  13 P [AndE 5]\n  6 ⊢\n"),
                  std::string::npos)
            << dump();
        EXPECT_NE(dump().find("8 -->?\n  9 ⊢\n  10 P\n4 -->?\n  11 ⊢\n  12 P\n"), std::string::npos) << dump();
        EXPECT_FALSE(finished()) << dump();
    }
}

// ⊢ P ∨ ¬P intuitionistically, were Minimize to leave the reach as it was:
// inside the ¬-introduction of the second alternative (under a Lemma),
// Minimize dissolves the alternative and the Lemma's subderivation around
// it. Their lines go up to the top level, the ¬-introduction's own
// conclusion ¬P right below it; from inside, that line is never in reach,
// neither right after Minimize nor once entered again.
class IntuitionisticAttack : public ScriptedDerivation {
protected:
    IntuitionisticAttack() : ScriptedDerivation(std::string(VTX_BINARY_DIR) + "/install/logd/int.vtx") {}
    enum { OrIBack = 10, NotI = 12, NotE = 13, Lemma = 31, Reit = 37 };
};

TEST_F(IntuitionisticAttack, MinimizeNeverBringsAConclusionIntoReachOfItsOwnSubderivation) {
    problem({}, "P ∨ ¬P");
    apply(OrIBack);
    enter(1);
    apply(Lemma, {}, {"¬P"});
    enter(8);
    apply(NotI);
    enter(9);
    ASSERT_EQ(dump(), "3 -->!\n  4 ⊢\n  5 P\n1 -->!\n  8 -->?\n    9 -->?\n      16 P [assumption]\n      14 ⊢\n"
                      "      15 ⊥\n    10 ¬ P [NotI 9]\n  6 -->+\n    13 ¬ P [assumption]\n  7 ¬ P [Lemma 8 6]\n"
                      "2 P ∨ ¬ P [OrI 3 1]\n")
        << dump();
    minimiseCommand();
    EXPECT_EQ(d.currentOwner(), &d.derivationRoot);
    ASSERT_EQ(dump(), "3 -->!\n  4 ⊢\n  5 P\n9 -->?\n  16 P [assumption]\n  14 ⊢\n  15 ⊥\n10 ¬ P [NotI 9]\n"
                      "6 -->+\n  13 ¬ P [assumption]\n7 ¬ P [Lemma 10 6]\n2 P ∨ ¬ P [OrI 3 7]\n");
    const auto attack = [this] {
        const std::string before = dump();
        apply(Reit, {10});
        EXPECT_EQ(dump(), before);
        apply(NotE, {16, 10});
        EXPECT_EQ(dump(), before);
        EXPECT_FALSE(finished()) << dump();
    };
    attack();
    enter(9);
    attack();
}

}  // namespace
}  // namespace vtx::testing
