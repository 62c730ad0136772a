// The temporary-variable forms of nec.vtx, AllE (∀x A ⇒ @ x T A) and ExI
// (⊢ ∃x A ⇒ ⊢ @ x T A), leave the term open; a later global substitution
// closes it, by hand or found by unification. A temporary variable never
// takes an eigenvariable introduced after it.
#include "engine/scripted_derivation.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

class TemporaryTerms : public NecScenario {
protected:
    enum { Subst = 27, SubstFree = 28, ExEVar = 39 };
    ScriptedGlobalValues& list() { return script.globalValues; }
    void substitute(int rule, std::vector<std::pair<std::string, std::string>> typed, bool yes = true) {
        list().typed = std::move(typed);
        list().yes = yes;
        apply(rule);
    }

    // ∀x P(x) ⊢ ∃x P(x): the instance P(T2) above the goal P(T1).
    void instanceBelowWitness() {
        problem({"∀x P(x)"}, "∃x P(x)");
        apply(ExI);
        enter(1);
        apply(AllE, {2});
        ASSERT_EQ(dump(), "2 ∀ x P(x) [premise]\n1 -->?\n  6 P(T2) [AllE 2]\n  4 ⊢\n  5 P(T1)\n"
                          "3 ∃ x P(x) [ExI 1]\n")
            << dump();
    }
};

TEST_F(TemporaryTerms, InstanceAndWitnessClosedByHand) {
    const std::vector<std::pair<int, std::vector<std::pair<std::string, std::string>>>> ways = {
        {Subst, {{"T1", "a"}, {"T2", "a"}}},  // closed terms
        {SubstFree, {{"T2", "T1"}}},          // the one for the other
        {SubstFree, {{"T1", "y"}, {"T2", "y"}}},
    };
    test::forEachCase(ways, test::firstOf, [&](const auto& row) {
        const auto& [rule, values] = row;
        instanceBelowWitness();
        substitute(rule, values);
        EXPECT_TRUE(list().refused.empty());
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(finished()) << dump();
    });
}

TEST_F(TemporaryTerms, InstanceAndWitnessClosedByUnification) {
    instanceBelowWitness();
    switches.unificationOn = true;
    substitute(SubstFree, {});
    EXPECT_EQ(list().shown, 0);
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(TemporaryTerms, AWitnessNeverTakesAYoungerEigenvariable) {
    // ∀y ∃x R(x, y) does not give ∃x ∀y R(x, y): the witness T1 of the goal
    // would have to be the z that the ∃-elimination introduces after it.
    problem({"∀y ∃x R(x, y)"}, "∃x ∀y R(x, y)");
    apply(ExI);
    enter(1);
    apply(AllI);
    enter(4);
    apply(AllE, {2});
    ASSERT_NE(dump().find("∃ x R(x,T2) [AllE 2]"), std::string::npos) << dump();
    // T2 is younger than the eigenvariable y: it may take it.
    substitute(SubstFree, {{"T2", "y"}});
    EXPECT_TRUE(list().refused.empty());
    ASSERT_NE(dump().find("∃ x R(x,y) [AllE 2]"), std::string::npos) << dump();
    apply(ExEVar, {8}, {"z"});
    ASSERT_TRUE(shown.empty()) << dump();
    enter(6);
    ASSERT_NE(dump().find("R(z,y) [assumption]"), std::string::npos) << dump();
    const std::string before = dump();
    test::forEachCase({"z", "y"}, test::itself, [&](const char* value) {
        list().refused.clear();
        substitute(SubstFree, {{"T1", value}});
        EXPECT_EQ(list().refused, std::vector<int>{err::BadSubstitution});
        EXPECT_EQ(dump(), before);
    });
    // Nor does unification find it.
    switches.unificationOn = true;
    substitute(SubstFree, {}, false);
    EXPECT_EQ(list().offered, (std::vector<std::pair<std::string, std::string>>{{"T1", ""}}));
    EXPECT_EQ(dump(), before);
    EXPECT_FALSE(finished());
}

}  // namespace
}  // namespace vtx::testing
