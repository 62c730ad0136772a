// ∃-introduction forward, "ExI fwd" (slot 42 of nec.vtx, int.vtx and
// eq.vtx): from a line A, the line ∃x A' where A' is A with the occurrences
// of a term t that the user chooses replaced by the variable x. The user
// types x and t; the occurrence choice never offers an occurrence that holds
// a bound variable or lies under a quantifier binding x, and a variable x
// that stays free in A outside the chosen occurrences is refused, since the
// new quantifier would capture it.
#include "engine/scripted_derivation.h"
#include "engine/nec_logic.h"
#include "logic/rules.h"
#include "formula/printer.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

constexpr int ExIForward = 42;

class ExistsIntroduction : public NecScenario {
protected:
    ScriptedOccurrences& choice() { return script.occurrences; }

    // ∃-introduction from premise line 2 (the first premise): the variable,
    // then the term, as the prompts ask for them; the occurrences to replace.
    void introduce(const char* variable, const char* term, std::vector<int> chosen) {
        choice().choices = {std::move(chosen)};
        choice().bodies.clear();
        choice().columns.clear();
        script.prompts.clear();
        apply(ExIForward, {2}, {variable, term});
    }
    std::string introduced() {
        const DerivationLine* last = d.currentOwner()->lastChild->prev->prev;
        return internalToUtf8(formulaText(fc.printer, last->formula));
    }
};

TEST_F(ExistsIntroduction, ChosenOccurrencesBecomeTheBoundVariable) {
    struct Case {
        const char* premise;
        const char* variable;
        const char* term;
        std::vector<int> chosen;
        int offered;  // occurrences offered
        const char* result;
    };
    const Case cases[] = {
        {"P(a)", "x", "a", {1}, 1, "∃ x P(x)"},
        {"P(a, a)", "x", "a", {1}, 2, "∃ x P(x,a)"},
        {"P(a, a)", "y", "a", {2}, 2, "∃ y P(a,y)"},
        {"P(a, a)", "x", "a", {1, 2}, 2, "∃ x P(x,x)"},
        {"P(a, a)", "x", "a", {}, 2, "∃ x P(a,a)"},  // vacuous, and sound
        {"Q(f(a), a)", "x", "f(a)", {1}, 1, "∃ x Q(x,a)"},
        // The witness may itself hold x: the new quantifier binds only the
        // chosen places.
        {"P(f(x))", "x", "f(x)", {1}, 1, "∃ x P(x)"},
        // x bound inside A already: the inner quantifier keeps its own.
        {"P(a) ∧ ∀x Q(x)", "x", "a", {1}, 1, "∃ x (P(x) ∧ ∀ x Q(x))"},
    };
    test::forEachCase(cases, &Case::premise, [&](const Case& c) {
        problem({c.premise}, "⊥");
        introduce(c.variable, c.term, c.chosen);
        EXPECT_TRUE(shown.empty()) << dump();
        ASSERT_EQ(choice().columns.size(), 1u);
        EXPECT_EQ(int(choice().columns[0].size()), c.offered);
        EXPECT_EQ(introduced(), c.result) << dump();
        EXPECT_NE(dump().find(std::string(c.result) + " [ExI 2]"), std::string::npos) << dump();
    });
    // The variable is asked first, as the rule names it first.
    ASSERT_EQ(script.prompts.size(), 2u);
    EXPECT_NE(script.prompts[0].find("x"), std::string::npos);
    EXPECT_EQ(engine.rules[ExIForward]->kind, RuleKind::ForwardMarked);
}

TEST_F(ExistsIntroduction, ClosesTheGoalItEquals) {
    problem({"P(a, b)"}, "∃y P(a, y)");
    introduce("y", "b", {1});
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(ExistsIntroduction, CapturesAreRefusedOrNeverOffered) {
    struct Case {
        const char* premise;
        const char* variable;
        const char* term;
        std::vector<int> chosen;
        int offered;
        const char* result;  // none: refused with error 17, nothing added
    };
    const Case cases[] = {
        // x free in A besides the chosen place: ∃x P(x, x) would say more.
        {"P(a, x)", "x", "a", {1}, 1, nullptr},
        {"P(a, x)", "x", "a", {}, 1, nullptr},
        // The unchosen f(x) would be captured: ∃x P(x, f(x)) does not follow.
        {"P(f(x), f(x))", "x", "f(x)", {1}, 2, nullptr},
        // Under ∀y the new y would be captured by it: that a is no
        // occurrence, only the outer one.
        {"∀y R(a, y) ∧ R(a, b)", "y", "a", {1}, 1, "∃ y (∀ y R(a,y) ∧ R(y,b))"},
        {"∀y R(a, y)", "y", "a", {}, 0, "∃ y ∀ y R(a,y)"},
        // An occurrence holding a bound variable is no occurrence of the term.
        {"∀y P(f(y)) ∧ P(f(y))", "x", "f(y)", {1}, 1, "∃ x (∀ y P(f(y)) ∧ P(x))"},
        {"∀y P(y)", "x", "y", {}, 0, "∃ x ∀ y P(y)"},
    };
    test::forEachCase(cases, &Case::premise, [&](const Case& c) {
        problem({c.premise}, "⊥");
        const std::string before = dump();
        introduce(c.variable, c.term, c.chosen);
        ASSERT_EQ(choice().columns.size(), 1u);
        EXPECT_EQ(int(choice().columns[0].size()), c.offered);
        if (!c.result) {
            EXPECT_EQ(shown, std::vector<int>{err::RuleNotApplicable});
            EXPECT_EQ(dump(), before);
            return;
        }
        EXPECT_TRUE(shown.empty()) << dump();
        EXPECT_EQ(introduced(), c.result) << dump();
    });
}

TEST_F(ExistsIntroduction, EscChangesNothing) {
    problem({"P(a)"}, "∃x P(x)");
    const std::string before = dump();
    choice().choices.clear();
    apply(ExIForward, {2}, {"x", "a"});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(dump(), before);
}

TEST_F(ExistsIntroduction, AWitnessLeftOpenByATemporaryVariable) {
    // ∀x P(x) ⊢ ∃y P(y): the instance P(T1), then ∃ over T1.
    problem({"∀x P(x)"}, "∃y P(y)");
    apply(AllE, {2});
    ASSERT_NE(dump().find("P(T1) [AllE 2]"), std::string::npos) << dump();
    choice().choices = {{1}};
    apply(ExIForward, {4}, {"y", "T1"});
    EXPECT_TRUE(shown.empty()) << dump();
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(ExistsIntroduction, ATemporaryVariableUnderTheNewQuantifierCannotTakeIt) {
    // ∃x R(x, T1) from R(a, T1): T1 := x would make it ∃x R(x, x).
    problem({"∀y R(a, y)"}, "∃x R(x, x)");
    apply(AllE, {2});
    choice().choices = {{1}};
    apply(ExIForward, {4}, {"x", "a"});
    ASSERT_NE(dump().find("∃ x R(x,T1) [ExI 4]"), std::string::npos) << dump();
    const std::string before = dump();
    script.globalValues.typed = {{"T1", "x"}};
    apply(28);
    EXPECT_EQ(script.globalValues.refused, std::vector<int>{err::BadSubstitution});
    EXPECT_EQ(dump(), before);
}

// The rule stands in the same slot with the same text in every logic of
// natural deduction, so that a derivation keeps its meaning in each.
TEST(ExistsIntroductionSlot, SameRuleInEveryNaturalDeductionLogic) {
    test::forEachCase({"nec.vtx", "int.vtx", "eq.vtx"}, test::itself, [&](const char* file) {
        NecLogic logic(std::string(VTX_BINARY_DIR) + "/install", file);
        ASSERT_TRUE(logic.report.rules.empty());
        const InferenceRule* rule = logic.engine.rules[ExIForward];
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(internalToUtf8(rule->name.view()), "ExI fwd");
        logic.fc.printer.clear();
        renderRule(logic.fc.printer, rule);
        logic.fc.printer.compact();
        std::string text = internalToUtf8(logic.fc.printer.text());
        while (!text.empty() && text.back() == ' ') text.pop_back();
        EXPECT_EQ(text, "A ⇒ ∃ x @ t,x A");
    });
}

}  // namespace
}  // namespace vtx::testing
