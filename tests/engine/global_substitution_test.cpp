// Global substitution: temporary variables get terms in every line at once,
// by hand or found by unification, and the goals they make equal to a line
// above close. A value is refused where it would be captured by a
// quantifier, where the hole admits closed terms only, and where it would
// hold an eigenvariable introduced after the temporary variable.
#include "engine/scripted_derivation.h"

namespace vtx::testing {
namespace {

class GlobalSubstitution : public NecScenario {
protected:
    enum { Subst = 27, SubstFree = 28 };
    ScriptedGlobalValues& list() { return script.globalValues; }
    void substitute(int rule, std::vector<std::pair<std::string, std::string>> typed, bool yes = true) {
        list().typed = std::move(typed);
        list().yes = yes;
        apply(rule);
    }
};

TEST_F(GlobalSubstitution, NoTemporaryVariables) {
    problem({"P(a)"}, "P(a) ∨ Q(a)");
    const std::string before = dump();
    apply(SubstFree);
    EXPECT_EQ(shown, std::vector<int>{err::NoTempVariables});
    EXPECT_EQ(list().shown, 0);
    EXPECT_EQ(dump(), before);
}

TEST_F(GlobalSubstitution, WitnessGivenByHandClosesTheGoal) {
    problem({"P(a)"}, "∃x P(x)");
    apply(ExI);
    substitute(SubstFree, {{"T1", "a"}});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(list().shown, 1);
    EXPECT_TRUE(finished()) << dump();
    EXPECT_EQ(dump(), "2 P(a) [premise]\n1 -->+\n  5 P(a) [equ 2]\n3 ∃ x P(x) [ExI 1]\n");
    // The substitution is recorded with its value.
    EXPECT_EQ(fc.bindings.count(), 1);
}

TEST_F(GlobalSubstitution, WitnessFoundByUnificationWithoutTheList) {
    problem({"P(a)"}, "∃x P(x)");
    apply(ExI);
    switches.unificationOn = true;
    apply(SubstFree);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(list().shown, 0);
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(GlobalSubstitution, AFailedBranchGivesItsValuesBack) {
    // The walk up from P(T1) meets P(a) first; Q(a) is nowhere, so the
    // search must forget T1 = a before it tries P(b).
    problem({"P(b)", "P(a)", "Q(b)"}, "∃x (P(x) ∧ Q(x))");
    apply(ExI);
    enter(1);
    apply(AndIBack);
    switches.unificationOn = true;
    substitute(SubstFree, {});
    EXPECT_EQ(list().shown, 0);
    EXPECT_TRUE(finished()) << dump();
    EXPECT_NE(dump().find("P(b) ∧ Q(b)"), std::string::npos) << dump();
}

TEST_F(GlobalSubstitution, UnificationProposesForTheCurrentGoalWhenNotAllClose) {
    // P(T1) wants a, Q(T1) wants b: no values close both, so the list
    // comes up with the value that closes the current goal.
    problem({"P(a)", "Q(b)"}, "∃x (P(x) ∧ Q(x))");
    apply(ExI);
    enter(1);
    apply(AndIBack);
    ASSERT_NE(dump().find("P(T1)"), std::string::npos) << dump();
    enter(d.currentOwner()->firstChild->number);
    switches.unificationOn = true;
    substitute(SubstFree, {});
    EXPECT_EQ(list().shown, 1);
    EXPECT_EQ(list().offered, (std::vector<std::pair<std::string, std::string>>{{"T1", "a"}}));
    EXPECT_NE(dump().find("P(a) [equ 2]"), std::string::npos) << dump();
    EXPECT_FALSE(finished());
}

TEST_F(GlobalSubstitution, ClosedTermsOnlyUnderG1) {
    problem({"P(a)"}, "∃x P(x)");
    apply(ExI);
    substitute(Subst, {{"T1", "x"}}, false);
    EXPECT_EQ(list().refused, std::vector<int>{err::BadSubstitution});
    substitute(Subst, {{"T1", "a"}});
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(GlobalSubstitution, CapturedValueRefused) {
    problem({"∀y R(y, y)"}, "∃x ∀y R(x, y)");
    apply(ExI);
    enter(1);
    apply(AllI);
    enter(4);
    apply(AllETerm, {2}, {"y"});
    ASSERT_NE(dump().find("8 R(y,y) [AllE 2]"), std::string::npos) << dump();
    substitute(SubstFree, {{"T1", "y"}});
    EXPECT_EQ(list().refused, std::vector<int>{err::BadSubstitution});
    EXPECT_FALSE(finished()) << dump();
    // Unification finds nothing either: the list comes up without a value.
    switches.unificationOn = true;
    substitute(SubstFree, {}, false);
    EXPECT_EQ(list().shown, 2);
    EXPECT_EQ(list().offered, (std::vector<std::pair<std::string, std::string>>{{"T1", ""}}));
    EXPECT_FALSE(finished()) << dump();
}

TEST_F(GlobalSubstitution, EigenvariableYoungerThanTheTemporaryRefused) {
    problem({"∃x P(x)", "∃x Q(x)"}, "∃y (P(y) ∧ Q(y))");
    apply(ExI);
    enter(1);
    apply(AndIBack);
    // Each conjunct from its own witness: both ∃-eliminations may take x,
    // since neither subderivation is inside the other.
    enter(7);
    apply(ExE, {2});
    enter(5);
    apply(ExE, {3});
    ASSERT_NE(dump().find("Q(x) [assumption]"), std::string::npos) << dump();
    ASSERT_NE(dump().find("P(x) [assumption]"), std::string::npos) << dump();
    // x := T1 would close both goals: ∃y (P(y) ∧ Q(y)) from two witnesses.
    substitute(SubstFree, {{"T1", "x"}}, true);
    EXPECT_EQ(list().refused, std::vector<int>{err::BadSubstitution});
    EXPECT_FALSE(finished()) << dump();
    EXPECT_EQ(dump().find("P(x) [ExE"), std::string::npos) << dump();
    // A list that puts the value without asking is refused by the engine.
    const std::string before = dump();
    list().careless = true;
    substitute(SubstFree, {{"T1", "x"}}, true);
    list().careless = false;
    EXPECT_EQ(shown, std::vector<int>{err::BadSubstitution});
    EXPECT_EQ(dump(), before);
    switches.unificationOn = true;
    substitute(SubstFree, {}, false);
    EXPECT_EQ(list().offered, (std::vector<std::pair<std::string, std::string>>{{"T1", ""}}));
    EXPECT_FALSE(finished()) << dump();
}

TEST_F(GlobalSubstitution, EigenvariableOlderThanTheTemporaryAllowed) {
    problem({"∃x P(x)"}, "∃y P(y)");
    apply(ExE, {2});
    enter(1);
    apply(ExI);
    substitute(SubstFree, {{"T1", "x"}});
    EXPECT_TRUE(list().refused.empty());
    EXPECT_TRUE(finished()) << dump();
}

// A temporary variable of unknown age (its line read from a file, which
// keeps no ages) may become a closed term only, even where the free
// variable is no eigenvariable at all.
TEST_F(GlobalSubstitution, ATemporaryOfUnknownAgeTakesClosedTermsOnly) {
    problem({"∀x P(x)"}, "P(y)");
    apply(AllETerm, {2}, {"T1"});
    ASSERT_NE(dump().find("P(T1) [AllE 2]"), std::string::npos) << dump();
    d.temporaries.clear();  // as a derivation file leaves it
    substitute(SubstFree, {{"T1", "y"}}, false);
    EXPECT_EQ(list().refused, std::vector<int>{err::BadSubstitution});
    EXPECT_FALSE(finished()) << dump();
    substitute(SubstFree, {{"T1", "a"}});
    EXPECT_NE(dump().find("P(a) [AllE 2]"), std::string::npos) << dump();
}

TEST_F(GlobalSubstitution, ClearedValueLeavesItsVariable) {
    problem({"P(a)", "Q(b)"}, "∃x ∃y (P(x) ∧ Q(y))");
    apply(ExI);
    enter(1);
    apply(ExI);
    enter(5);
    ASSERT_NE(dump().find("P(T1) ∧ Q(T2)"), std::string::npos) << dump();
    substitute(SubstFree, {{"T2", "b"}, {"T2", ""}, {"T1", "a"}});
    EXPECT_NE(dump().find("P(a) ∧ Q(T2)"), std::string::npos) << dump();
    NameTable& names = fc.symbols.names;
    std::uint16_t count = names.currentNameCount;
    const int t2 = fc.symbols.lookupName(utf8ToInternal("T2"), NameKind::TempVar, count).value;
    EXPECT_EQ(names[t2].withdrawn, 0);
    EXPECT_EQ(count, names.currentNameCount);
    // T1 is retired: its text now makes a new name.
    fc.symbols.lookupName(utf8ToInternal("T1"), NameKind::TempVar, count);
    EXPECT_EQ(count, names.currentNameCount + 1);
    // And a list left with No changes nothing.
    const std::string before = dump();
    substitute(SubstFree, {{"T2", "b"}}, false);
    EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace vtx::testing
