// The side conditions of rule application attacked: strong variables and
// non-free variables must keep every derivation that the logic does not
// license out of reach, and the textbook derivations in reach.
#include "engine/scripted_derivation.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

using Errors = std::vector<int>;

// P(y) ⊢ ∀y P(y) through Reductio and ∀-introduction inside it: y is free in
// a hypothesis of an enclosing list, the premise or an assumption.
TEST_F(NecScenario, StrongVariableFreeInAnEnclosingHypothesis) {
    for (bool generalize : {false, true}) {
        SCOPED_TRACE(generalize ? "Generalization on" : "Generalization off");
        problem({"P(y)"}, "∀y P(y)");
        apply(Reductio);
        enter(1);
        switches.generalizeOn = generalize;
        const std::string before = dump();
        apply(AllIForward, {2}, {"y"});
        EXPECT_EQ(shown, Errors{err::FreeVariableVaried}) << dump();
        EXPECT_EQ(dump(), before);
    }

    problem({}, "P(y) ⊃ ∀y P(y)");
    apply(ImpI);
    enter(1);
    apply(Reductio);
    enter(3);
    const std::string before = dump();
    apply(AllIForward, {5}, {"y"});
    EXPECT_EQ(shown, Errors{err::FreeVariableVaried}) << dump();
    EXPECT_EQ(dump(), before);
}

TEST_F(NecScenario, StrongVariableNotFreeInAnyHypothesisStillPasses) {
    // ∀x P(x) ⊢ ∀y P(y), by ∀-introduction forward inside Reductio.
    problem({"∀x P(x)"}, "∀y P(y)");
    apply(Reductio);
    enter(1);
    apply(AllETerm, {2}, {"y"});
    apply(AllIForward, {7}, {"y"});
    EXPECT_TRUE(shown.empty()) << dump();
    apply(NotE, {8, 6});
    EXPECT_TRUE(finished()) << dump();
}

// ∀z ∃x R(x,z) ⊢ ∃w R(w,w) would follow if the eigenvariable could be T1,
// the temporary variable that the instance ∃x R(x,T1) was made with.
TEST_F(FirstOrderScenario, TemporaryVariableIsNoEigenvariable) {
    problem({"∀z ∃x R(x,z)"}, "∃w R(w,w)");
    apply(AllETemp, {2});
    ASSERT_EQ(dump(), "2 ∀ z ∃ x (R(x,z)) [premise]\n4 ∃ x (R(x,T1)) [AllE 2]\n1 ⊢\n3 ∃ w (R(w,w))\n");
    apply(ExE, {4}, {"T1"});
    EXPECT_EQ(script.prompts.back(), "Введите индив.или вр.пер. для подстановки вместо  y");
    EXPECT_EQ(shown, Errors{err::FreeVariableVaried}) << dump();
    EXPECT_EQ(d.lineNumbered(1)->gap(), 1) << dump();

    // An individual variable is taken, and leaves the goal out of reach.
    apply(ExE, {4}, {"u"});
    EXPECT_TRUE(shown.empty()) << dump();
    EXPECT_EQ(dump(), "2 ∀ z ∃ x (R(x,z)) [premise]\n4 ∃ x (R(x,T1)) [AllE 2]\n1 -->?\n  7 R(u,T1) [assumption]\n"
                      "  5 ⊢\n  6 ∃ w (R(w,w))\n3 ∃ w (R(w,w)) [ExE 4 1]\n");
}

TEST_F(FirstOrderScenario, EigenvariableTextbookDerivation) {
    problem({"∃x P(x)"}, "∃y P(y)");
    apply(ExE, {2}, {"u"});
    enter(1);
    apply(ExI, {}, {"u"});
    EXPECT_TRUE(finished()) << dump();
}

// A strong variable written as a metaterm of the rule is checked all the
// same: its value must be an individual variable free in no hypothesis.
TEST_F(FirstOrderScenario, StrongMetaterm) {
    struct Case {
        const char* premise;
        const char* value;
        int error;
    };
    const Case cases[] = {
        {"P(y)", "y", err::FreeVariableVaried},
        {"P(y)", "a", err::FreeVariableVaried},
        {"P(y)", "T1", err::FreeVariableVaried},
        {"∀y P(y)", "z", 0},
    };
    const auto premiseAndValue = [](const Case& c) { return std::string(c.premise) + " / " + c.value; };
    test::forEachCase(cases, premiseAndValue, [&](const Case& c) {
        problem({c.premise}, "∀x P(x)");
        apply(AllITerm, {}, {c.value});
        EXPECT_EQ(shown, c.error ? Errors{c.error} : Errors{}) << dump();
        EXPECT_EQ(d.lineNumbered(1)->ownsSubderivation(), c.error == 0) << dump();
    });
}

// The quantifier shifts ∀x (A ⊃ B) ⇒ A ⊃ ∀x B (x not free in A) and its
// two-variable form (neither x nor y free in A): A is judged as a formula of
// its own, not by the marks it carries from under the premise's quantifiers.
TEST_F(FirstOrderScenario, NonFreeVariableBoundOnlyAroundTheMetaformula) {
    struct Case {
        const char* premise;
        int rule;
        int error;
    };
    const Case cases[] = {
        {"∀x (P(x) ⊃ Q(x))", Shift, err::IllegalFreeVariable},
        {"∀x (P(a) ⊃ Q(x))", Shift, 0},
        {"∀x (∀x P(x) ⊃ Q(x))", Shift, 0},
        {"∀x ∀y (P(x) ⊃ Q(x,y))", ShiftTwo, err::IllegalFreeVariable},
        {"∀x ∀y (P(y) ⊃ Q(x,y))", ShiftTwo, err::IllegalFreeVariable},
        {"∀x ∀y (P(a) ⊃ Q(x,y))", ShiftTwo, 0},
    };
    test::forEachCase(cases, &Case::premise, [&](const Case& c) {
        problem({c.premise}, "P(b)");
        apply(c.rule, {2});
        EXPECT_EQ(shown, c.error ? Errors{c.error} : Errors{}) << dump();
        EXPECT_EQ(d.lineNumbered(4) != nullptr, c.error == 0) << dump();
    });
}

// ∃-elimination with only its non-free conditions (no strong variable): a
// temporary variable is a variable for them too.
TEST_F(FirstOrderScenario, NonFreeConditionSeesTemporaryVariables) {
    problem({"∀z ∃x R(x,z)"}, "∃w R(w,w)");
    apply(AllETemp, {2});
    apply(ExENonFreeOnly, {4}, {"T1"});
    EXPECT_EQ(shown, Errors{err::IllegalFreeVariable}) << dump();
    EXPECT_EQ(d.lineNumbered(1)->gap(), 1) << dump();
}

}  // namespace
}  // namespace vtx::testing
