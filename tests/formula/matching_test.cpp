#include "formula/matching.h"

#include <gtest/gtest.h>

#include <string>

#include "example_logic.h"
#include "formula/bindings.h"
#include "formula/tree.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

// The bindings in table order, "name:kind=value".
std::string listing(const BindingTable& table) {
    std::string s;
    for (int i = 1; i <= table.count(); ++i)
        s += (i > 1 ? " " : "") + internalToUtf8(table[i].name->text.view()) + ":" +
             std::to_string(table[i].bindingKind) + "=" + shape(table[i].value);
    return s;
}

// The equations collected so far, "T=term", brackets left out.
std::string equations(const EquationTable& eq) {
    std::string s;
    for (int i = 1; i < eq.equationCount; ++i)
        s += (i > 1 ? " " : "") + shape(eq[i].variable) + "=" + shape(eq[i].term);
    std::erase_if(s, [](char c) { return c == '{' || c == '}'; });
    return s;
}

FormulaTree any(ExampleLogic& logic, const char* text) {
    return *text ? logic.parse(text, SyntacticCategory::FormulaOrTerm) : nullptr;
}

struct MatchCase {
    const char* pattern;
    const char* target;  // "" for none
    bool mode;
    bool matched;
    const char* bindings;
};

void bindsSchematicNames(const MatchCase& c) {
    ExampleLogic logic;
    FormulaTree pattern = any(logic, c.pattern);
    FormulaTree target = any(logic, c.target);
    ASSERT_NE(pattern, nullptr);
    ASSERT_TRUE(target || !*c.target);
    EXPECT_EQ(matchTrees(logic.fc, pattern, target, c.mode), c.matched);
    EXPECT_EQ(listing(logic.fc.bindings), c.bindings);
}

TEST(MatchTable, BindsSchematicNames) {
    const MatchCase cases[] = {
        MatchCase{"A ⊃ B", "P x ⊃ (P y ⊃ P x)", false, true, "A:2=P(x) B:2={⊃(P(y),P(x))}"},
        // A partly successful match leaves its bindings behind.
        MatchCase{"A ⊃ A", "P x ⊃ P y", false, false, "A:2=P(x)"},
        MatchCase{"A ⊃ A", "P x ⊃ (P x)", false, true, "A:2=P(x)"},
        MatchCase{"A & B", "P x ⊃ P y", false, false, ""},
        MatchCase{"P t", "P f(x, y)", false, true, "t:3=f(x,y)"},
        MatchCase{"A", "f(x)", false, false, ""},
        MatchCase{"t", "P x", false, false, ""},
        MatchCase{"P x", "P y", false, false, ""},
        MatchCase{"P x", "P x", false, true, ""},
        // With the mode set individual variables are schematic: a free one
        // takes a temporary variable, a bound one only an individual one.
        MatchCase{"P x", "P T1", true, true, "x:4=T1"},
        MatchCase{"P x", "P T1", false, false, ""},
        MatchCase{"∀ x Q(x, y)", "∀ z Q(T1, y)", true, false, "x:5=z!"},
        MatchCase{"P x & ∀ x P x", "P y & ∀ y P y", true, true, "x:5=y"},
        // A letter of the target is a constant: the pattern's own schematic
        // names take it, its structure never does.
        MatchCase{"P x ⊃ P y", "A ⊃ P y", false, false, ""},
        MatchCase{"Q(x, f(y))", "Q(x, t)", false, false, ""},
        MatchCase{"A ⊃ B", "A ⊃ P y", false, true, "A:2=A B:2=P(y)"},
        MatchCase{"Q(t, s)", "Q(s, t)", false, true, "t:3=s s:3=t"},
        MatchCase{"P x", "P y", true, true, "x:4=y"},
        MatchCase{"P y", "P x", true, true, "y:4=x"},
        // Against no tree every schematic name is entered without a value.
        MatchCase{"A ⊃ Q(t, x)", "", true, true, "A:2=- t:3=- x:4=-"},
        MatchCase{"A ⊃ Q(t, x)", "", false, true, "A:2=- t:3=-"},
        MatchCase{"A ⊃ A", "", false, true, "A:2=-"},
    };
    const auto sides = [](const MatchCase& c) { return std::string(c.pattern) + " / " + c.target; };
    test::forEachCase(cases, sides, bindsSchematicNames);
}

TEST(Matching, ClassifyPairExchangesTheSides) {
    ExampleLogic logic;
    // A temporary variable of the target changes places with the pattern.
    FormulaTree x = logic.term("x");
    FormulaTree t1 = logic.term("T1");
    TermNode* p = x;
    TermNode* t = t1;
    bool mode = false;
    EXPECT_EQ(classifyPair(logic.fc, p, t, mode), pairClass::Fail);
    EXPECT_EQ(p, t1);
    EXPECT_EQ(t, x);
    // A letter of the target stays where it is.
    FormulaTree px = logic.parse("P x");
    FormulaTree a = logic.parse("A");
    p = px;
    t = a;
    mode = true;
    EXPECT_EQ(classifyPair(logic.fc, p, t, mode), pairClass::Fail);
    EXPECT_EQ(p, px);
    EXPECT_EQ(t, a);

    struct Row {
        const char* p;
        const char* t;
        bool mode;
        std::uint8_t code;
    };
    const Row rows[] = {
        {"A", "P x", false, 2},  {"A", "", false, 2},        {"t", "f(x)", false, 3}, {"x", "y", true, 4},
        {"x", "y", false, 9},    {"x", "x", false, 8},       {"P x", "P y", false, 0}, {"P x", "", false, 0},
        {"P x", "Q(x, y)", false, 9}, {"T1", "T1", false, 8}, {"T1", "x", false, 9},
    };
    test::forEachCase(rows, &Row::p, [&](const Row& r) {
        TermNode* rp = any(logic, r.p);
        TermNode* rt = any(logic, r.t);
        bool m = r.mode;
        EXPECT_EQ(classifyPair(logic.fc, rp, rt, m), r.code) << r.p << " / " << r.t;
    });
}

TEST(Matching, CuttingTheBindingsBackForgetsAFailedPremise) {
    ExampleLogic logic;
    BindingTable& table = logic.fc.bindings;
    ASSERT_TRUE(matchTrees(logic.fc, logic.parse("A ⊃ B"), logic.parse("P x ⊃ P y"), false));
    const int bindMark = table.count() + 1;

    FormulaTree second = logic.parse("Q(t, s) & B");
    ASSERT_FALSE(matchTrees(logic.fc, second, logic.parse("Q(x, y) & P z"), false));
    EXPECT_EQ(listing(table), "A:2=P(x) B:2=P(y) t:3=x s:3=y");

    // Left in the table, the failed attempt would spoil the next line.
    FormulaTree next = logic.parse("Q(y, x) & P y");
    EXPECT_FALSE(matchTrees(logic.fc, second, next, false));
    table.cutBack(bindMark - 1);
    EXPECT_TRUE(matchTrees(logic.fc, second, next, false));
    EXPECT_EQ(listing(table), "A:2=P(x) B:2=P(y) t:3=y s:3=x");
}

TEST(Matching, AFullBindingTableIsError11) {
    ExampleLogic logic;
    BindingTable& table = logic.fc.bindings;
    FormulaTree pattern = logic.parse("A");
    NameEntry* p = &logic.entry("P");
    for (int i = 1; i <= BindingTable::kCapacity; ++i) ASSERT_EQ(table.insertBinding(i, p), std::nullopt);
    EXPECT_FALSE(matchTrees(logic.fc, pattern, logic.parse("P x"), false));
    // Entering the open names fails only for want of room, which the engine
    // reports as error 11: a pattern with nothing to enter still passes.
    EXPECT_FALSE(matchTrees(logic.fc, pattern, nullptr, false));
    EXPECT_TRUE(matchTrees(logic.fc, logic.parse("P x"), nullptr, false));
    EXPECT_EQ(table.count(), BindingTable::kCapacity);
}

// A logic in which temporary variables unify: the Unification preference on,
// equations being collected, and one binding per temporary variable.
struct Unifying : ExampleLogic {
    Unifying() {
        fc.switches.unificationOn = true;
        fc.equations.equationCount = 1;
        for (const char* t : {"T1", "T2", "T3"}) {
            parse(std::string("P ") + t);
            fc.bindings.bindName(&entry(t), bindingKind::Term, nullptr);
        }
    }
    // Forbids the variable a free place in the value of the temporary one.
    void forbid(const char* temp, const char* var) {
        Binding& b = fc.bindings[fc.bindings.find(&entry(temp))];
        if (!b.forbiddenVariables.started()) b.forbiddenVariables = WorkList::start(heap);
        b.forbiddenVariables.append(copyTree(heap, term(var)));
    }
    bool match(const char* p, const char* t) { return matchTrees(fc, any(*this, p), any(*this, t), false); }
};

struct UnifyCase {
    const char* pattern;
    const char* target;
    bool matched;
    const char* equations;
};

void collectsEquations(const UnifyCase& c) {
    Unifying logic;
    const int bindings = logic.fc.bindings.count();
    EXPECT_EQ(logic.match(c.pattern, c.target), c.matched);
    EXPECT_EQ(equations(logic.fc.equations), c.equations);
    // Unifying binds nothing, and a failed match leaves no equation behind.
    EXPECT_EQ(logic.fc.bindings.count(), bindings);
    if (!c.matched) {
        EXPECT_EQ(logic.fc.equations.equationCount, 1);
    }
}

TEST(UnifyTable, CollectsEquations) {
    const UnifyCase cases[] = {
        // The trivial equation is dropped.
        UnifyCase{"P T1", "P T1", true, ""},
        UnifyCase{"P T1", "P f(x)", true, "T1=f(x)"},
        UnifyCase{"P f(x)", "P T1", true, "T1=f(x)"},
        UnifyCase{"Q(x, T1)", "Q(T2, y)", true, "T2=x T1=y"},
        UnifyCase{"A ⊃ P T1", "P x ⊃ P y", true, "T1=y"},
        // Occurs check.
        UnifyCase{"P T1", "P f(T1)", false, ""},
        // A later pair that makes a cycle through an earlier one.
        UnifyCase{"Q(T2, T1)", "Q(f(T1), T2)", false, ""},
        // Consistency with the earlier equation of the same variable; the
        // check may unify further.
        UnifyCase{"Q(T1, T1)", "Q(f(x), f(y))", false, ""},
        UnifyCase{"Q(T1, T1)", "Q(f(x), f(x))", true, "T1=f(x) T1=f(x)"},
        UnifyCase{"Q(T1, T1)", "Q(f(x), f(T2))", true, "T1=f(x) T1=f(T2) T2=x"},
        UnifyCase{"Q(T1, T2)", "Q(T2, x)", true, "T1=T2 T2=x"},
        // A failure after an accepted equation sets the count back.
        UnifyCase{"Q(T1, x)", "Q(f(y), z)", false, ""},
    };
    const auto sides = [](const UnifyCase& c) { return std::string(c.pattern) + " / " + c.target; };
    test::forEachCase(cases, sides, collectsEquations);
}

TEST(Unification, ForbiddenVariablesAndLaterEquations) {
    {
        Unifying logic;
        logic.forbid("T1", "x");
        EXPECT_FALSE(logic.match("P T1", "P f(x)"));
        EXPECT_TRUE(logic.match("P T1", "P f(y)"));
    }
    {
        // T1 = T2 is fine until T2 turns out to be the forbidden x.
        Unifying logic;
        logic.forbid("T1", "x");
        EXPECT_FALSE(logic.match("Q(T1, T2)", "Q(T2, x)"));
        EXPECT_EQ(logic.fc.equations.equationCount, 1);
        EXPECT_TRUE(logic.match("Q(T1, T2)", "Q(T2, y)"));
        EXPECT_EQ(equations(logic.fc.equations), "T1=T2 T2=y");
    }
    {
        // A variable that a quantifier of the target binds is free in the
        // value: T1 := y would be captured under ∀ y.
        Unifying logic;
        logic.forbid("T1", "y");
        EXPECT_FALSE(logic.match("∀ y Q(T1, y)", "∀ y Q(y, y)"));
        EXPECT_TRUE(logic.match("∀ y Q(T1, y)", "∀ y Q(z, y)"));
    }
    {
        Unifying logic;
        FormulaTree target = logic.parse("∀ y Q(y, y)");
        ASSERT_EQ(target->child->next->child->free, 0);
        EXPECT_TRUE(matchTrees(logic.fc, logic.parse("∀ y Q(T1, y)"), target, false));
        EXPECT_EQ(logic.fc.equations[1].term->free, 1);
    }
}

TEST(Unification, NoFreeVariablesAtAllWhenNotAllowed) {
    Unifying logic;
    logic.fc.allowFreeInUnified = false;
    EXPECT_FALSE(logic.match("P T1", "P f(x)"));
    EXPECT_FALSE(logic.match("P T1", "P T2"));
    EXPECT_TRUE(logic.match("P T1", "P T1"));
    EXPECT_TRUE(logic.match("P T1", "P f(s)"));
    EXPECT_EQ(equations(logic.fc.equations), "T1=f(s)");
}

TEST(Unification, AFailedUnificationGivesItsHeapBack) {
    Unifying logic;
    FormulaTree p = logic.parse("P T1");
    FormulaTree t = logic.parse("P f(T1)");
    const std::size_t before = logic.heap.used();
    EXPECT_FALSE(matchTrees(logic.fc, p, t, false));
    EXPECT_EQ(logic.heap.used(), before);
    EXPECT_TRUE(matchTrees(logic.fc, p, logic.parse("P f(x)"), false));
    EXPECT_GT(logic.heap.used(), before);
}

TEST(Unification, AFullEquationTableFailsCleanly) {
    Unifying logic;
    EquationTable& eq = logic.fc.equations;
    for (int i = 1; i < EquationTable::kCapacity; ++i)
        ASSERT_TRUE(logic.match(("P T" + std::to_string(100 + i)).c_str(), "P s")) << i;
    EXPECT_TRUE(logic.match("P T1", "P f(x)"));
    EXPECT_EQ(eq.equationCount, EquationTable::kCapacity + 1);
    EXPECT_EQ(shape(eq[EquationTable::kCapacity].term), "f({x})");

    const Equation last = eq[EquationTable::kCapacity];
    FormulaTree p = logic.parse("P T2");
    FormulaTree t = logic.parse("P f(y)");
    const std::size_t used = logic.heap.used();
    EXPECT_FALSE(matchTrees(logic.fc, p, t, false));
    EXPECT_EQ(logic.heap.used(), used);
    EXPECT_EQ(eq.equationCount, EquationTable::kCapacity + 1);
    EXPECT_EQ(eq[EquationTable::kCapacity].term, last.term);
    EXPECT_EQ(eq[EquationTable::kCapacity].variable, last.variable);
    // No room either for a pair that would be dropped.
    EXPECT_FALSE(logic.match("P T2", "P T2"));
}

TEST(Unification, OnlyWhenSwitchedOnAndCollecting) {
    for (bool on : {false, true}) {
        Unifying logic;
        logic.fc.switches.unificationOn = on;
        logic.fc.equations.equationCount = on ? 0 : 1;
        EXPECT_FALSE(logic.match("P T1", "P f(x)"));
        EXPECT_TRUE(logic.match("P T1", "P T1"));
        // Schematic names are bound as usual.
        EXPECT_TRUE(logic.match("A", "P x"));
        EXPECT_EQ(logic.fc.bindings.boundValue(&logic.entry("A"))->name, &logic.entry("P"));
    }
    // While unifying, a schematic name is accepted without a binding.
    Unifying logic;
    const int count = logic.fc.bindings.count();
    EXPECT_TRUE(logic.match("A", "P x"));
    EXPECT_EQ(logic.fc.bindings.count(), count);
}

}  // namespace
}  // namespace vtx::testing
