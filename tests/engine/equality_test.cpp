// The logic with equality: reflexivity and the replacement of the chosen
// occurrences of s by t from s = t. Symmetry, transitivity and congruence
// follow by choosing occurrences; occurrences a quantifier would capture or
// that hold a bound variable are never offered.
#include "engine/scripted_derivation.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

class Equality : public EqualityScenario {
protected:
    ScriptedOccurrences& choice() { return script.occurrences; }
    void replace(std::vector<int> premiseLines, std::vector<std::vector<int>> chosen) {
        choice().choices.assign(chosen.begin(), chosen.end());
        choice().bodies.clear();
        choice().columns.clear();
        apply(EqSubst, premiseLines);
    }
};

TEST_F(Equality, SymmetryTransitivityCongruence) {
    struct Case {
        std::vector<const char*> premises;
        const char* goal;
        const char* reflexive;  // a line t = t first, or none
        std::vector<int> lines;
        std::vector<int> chosen;
        const char* offered;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {{"a = b"}, "b = a", "a", {2, 4}, {1}, "a = a", {1, 5}},
        {{"a = b", "b = c"}, "a = c", nullptr, {3, 2}, {1}, "a = b", {5}},
        {{"a = b"}, "f(a) = f(b)", "f(a)", {2, 4}, {2}, "f(a) = f(a)", {3, 10}},
    };
    test::forEachCase(cases, &Case::goal, [&](const Case& c) {
        problem(c.premises, c.goal);
        if (c.reflexive) apply(Refl, {}, {c.reflexive});
        replace(c.lines, {c.chosen});
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(choice().bodies, std::vector<std::string>{c.offered});
        EXPECT_EQ(choice().columns, std::vector<std::vector<int>>{c.columns});
        EXPECT_TRUE(finished()) << dump();
        EXPECT_EQ(script.occurrences.choices.size(), 0u);
        EXPECT_EQ(rules.occurrenceChoices.size(), 1u);
    });
    EXPECT_EQ(engine.rules[EqSubst]->kind, RuleKind::ForwardMarked);
}

TEST_F(Equality, NothingChosenReplacesNothingAndEscChangesNothing) {
    problem({"a = b"}, "b = a");
    apply(Refl, {}, {"a"});
    const std::string before = dump();
    replace({2, 4}, {});  // Esc
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(dump(), before);
    replace({2, 4}, {{}});  // Enter at once
    EXPECT_NE(dump().find("a = a [EqSubst 2 4]"), std::string::npos) << dump();
    EXPECT_FALSE(finished());
}

TEST_F(Equality, CapturedOrBoundOccurrencesAreNeverOffered) {
    struct Case {
        const char* equation;
        const char* body;
        const char* offered;
        int count;
        const char* result;
    };
    const Case cases[] = {
        // y would be captured by ∀y: only the occurrences outside it.
        {"a = y", "∀y R(a, y) ∧ R(a, b)", "∀ y R(a,y) ∧ R(a,b)", 1, "∀ y R(a,y) ∧ R(y,b)"},
        // The x under ∀x is bound: only the free one.
        {"x = b", "∀x R(x) ∧ R(x)", "∀ x R(x) ∧ R(x)", 1, "∀ x R(x) ∧ R(b)"},
        // A term that holds a bound variable is no occurrence.
        {"f(x) = b", "∀x R(f(x)) ∧ R(f(x))", "∀ x R(f(x)) ∧ R(f(x))", 1, "∀ x R(f(x)) ∧ R(b)"},
    };
    test::forEachCase(cases, &Case::body, [&](const Case& c) {
        problem({c.equation, c.body}, "⊥");
        std::vector<int> all;
        for (int k = 1; k <= c.count; ++k) all.push_back(k);
        replace({2, 3}, {all});
        EXPECT_TRUE(shown.empty());
        ASSERT_EQ(choice().bodies.size(), 1u);
        EXPECT_EQ(choice().bodies[0], c.offered);
        EXPECT_EQ(int(choice().columns[0].size()), c.count);
        EXPECT_NE(dump().find(std::string(c.result) + " [EqSubst 2 3]"), std::string::npos) << dump();
    });
}

TEST_F(Equality, AVariablePutInMustNotOccurAlready) {
    problem({"a = y", "R(a, y)"}, "⊥");
    const std::string before = dump();
    replace({2, 3}, {{1}});
    EXPECT_EQ(shown, std::vector<int>{err::RuleNotApplicable});
    EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace vtx::testing
