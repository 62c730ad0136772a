#include "formula/tree.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "example_logic.h"
#include "formula/bindings.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

std::string names(const WorkList& list) {
    std::string s;
    for (const TermNode* v = list.first(); v; v = v->next) s += (s.empty() ? "" : " ") + shape(v);
    return s;
}

TEST(TreeOps, OverwriteWithCopyKeepsNextAndCopiesDeeply) {
    ExampleLogic logic;
    FormulaTree tree = logic.parse("P x & P y");
    FormulaTree source = logic.parse("Q(y, z)");
    overwriteWithCopy(logic.heap, tree->child, source);
    EXPECT_EQ(shape(tree), "&(Q(y,z),P(y))");
    source->child->name = &logic.entry("x");
    EXPECT_EQ(shape(tree), "&(Q(y,z),P(y))");

    overwriteWithCopy(logic.heap, tree->child, nullptr);
    EXPECT_EQ(shape(tree), "&(Q(y,z),P(y))");

    // The source may be part of the target.
    FormulaTree twice = logic.parse("¬ ¬ P x");
    overwriteWithCopy(logic.heap, twice, twice->child);
    EXPECT_EQ(shape(twice), "¬(P(x))");
}

TEST(TreeOps, SameHeadAndEquality) {
    ExampleLogic logic;
    FormulaTree px = logic.parse("P x");
    EXPECT_TRUE(sameHead(nullptr, nullptr));
    EXPECT_FALSE(sameHead(px, nullptr));
    EXPECT_FALSE(sameHead(nullptr, px));
    EXPECT_TRUE(sameHead(px, logic.parse("P y")));
    EXPECT_FALSE(sameHead(px, logic.parse("Q(x, y)")));

    // Brackets and free marks are not compared.
    EXPECT_TRUE(treesEqual(logic.parse("P(x)"), px));
    EXPECT_TRUE(treesEqual(logic.parse("(P x) & P y"), logic.parse("P x & P y")));
    EXPECT_TRUE(treesEqual(logic.parse("∀ x P x")->child->next, px));
    EXPECT_FALSE(treesEqual(px, logic.parse("P y")));
    EXPECT_FALSE(treesEqual(logic.parse("∃ (x, y) P x"), logic.parse("∃ (x) P x")));
}

struct OccursCase {
    const char* tree;
    const char* pattern;  // a term, or a formula when it starts with a capital
    bool occurs;
};

TEST(TreeOps, OccursIn) {
    const OccursCase cases[] = {
        {"Q(x, f(y))", "f(y)", true},  {"Q(x, f(y))", "f(x)", false}, {"P x", "P x", true},
        {"∀ x P x", "x", true},        {"P x & P y", "P z", false},   {"P x & ¬ P y", "P y", true},
    };
    test::forEachCase(cases, &OccursCase::pattern, [&](const OccursCase& c) {
        ExampleLogic logic;
        FormulaTree tree = logic.parse(c.tree);
        FormulaTree pattern = std::isupper(c.pattern[0]) ? logic.parse(c.pattern) : logic.term(c.pattern);
        ASSERT_NE(pattern, nullptr) << c.pattern;
        EXPECT_EQ(occursIn(tree, pattern), c.occurs) << c.tree << " / " << c.pattern;
    });
}

TEST(TreeOps, ReplaceAll) {
    ExampleLogic logic;
    FormulaTree tree = logic.parse("Q(x, f(x))");
    replaceAll(logic.heap, tree, logic.term("x"), logic.term("f(y)"));
    EXPECT_EQ(shape(tree), "Q(f({y}),f(f({y})))");

    // The root itself, keeping its next.
    FormulaTree chain = logic.parse("P x & P y");
    replaceAll(logic.heap, chain->child, logic.parse("P x"), logic.parse("Q(x, y)"));
    EXPECT_EQ(shape(chain), "&(Q(x,y),P(y))");

    // A replacement holding its own pattern is put in once.
    FormulaTree again = logic.parse("Q(x, y)");
    replaceAll(logic.heap, again, logic.term("x"), logic.term("f(x)"));
    EXPECT_EQ(shape(again), "Q(f({x}),y)");
}

TEST(TreeOps, CollectFreeVariables) {
    ExampleLogic logic;
    WorkList list = WorkList::start(logic.heap);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(collectFreeVariables(logic.heap, list, logic.parse("∀ x Q(x, y)")), 1);
    EXPECT_EQ(names(list), "y");

    // Left to right, each text once, temporary variables too; no metaformulas.
    WorkList more = WorkList::start(logic.heap);
    EXPECT_EQ(collectFreeVariables(logic.heap, more, logic.parse("Q(y, T1) & Q(x, y) & A")), 3);
    EXPECT_EQ(names(more), "y T1 x");
    EXPECT_EQ(more.size(), 3);
    EXPECT_EQ(more.tail, more.first()->next->next);

    // Names already on the list are not added again.
    EXPECT_EQ(collectFreeVariables(logic.heap, list, logic.parse("Q(x, y)")), 1);
    EXPECT_EQ(names(list), "y x");
    EXPECT_TRUE(list.removeNameText(NameText::of("x")));
    EXPECT_FALSE(list.removeNameText(NameText::of("x")));
    EXPECT_EQ(list.tail, list.first());
    EXPECT_EQ(collectFreeVariables(logic.heap, list, logic.term("z")), 1);
    EXPECT_EQ(names(list), "y z");
}

TEST(TreeOps, CountBoundVariableLeaves) {
    ExampleLogic logic;
    EXPECT_EQ(countBoundVariableLeaves(logic.parse("P x")), 0);
    EXPECT_EQ(countBoundVariableLeaves(logic.parse("∀ x Q(x, y)")), 2);
    EXPECT_EQ(countBoundVariableLeaves(logic.parse("∃ (x, y) Q(x, z)")), 3);
    EXPECT_EQ(countBoundVariableLeaves(logic.parse("∀ x Q(x, y)")->child->next), 1);
}

TEST(TreeOps, CollectFreeOccurrences) {
    ExampleLogic logic;
    FormulaTree body = logic.parse("Q(f(x), z) & (∀ y P f(x)) & ∀ x P f(x)");
    FormulaTree target = logic.term("f(x)");
    std::array<TermNode*, 64> out{};

    // The f(x) under ∀ x holds a bound x and is never offered.
    int count = 0;
    collectFreeOccurrences(body, target, out, count, nullptr);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(out[0], body->child->child);
    EXPECT_EQ(out[1], body->child->next->child->child->next->child);

    // Nothing is taken below a quantifier whose variable is on the list.
    WorkList bound = WorkList::start(logic.heap);
    collectFreeVariables(logic.heap, bound, logic.term("y"));
    count = 0;
    collectFreeOccurrences(body, target, out, count, &bound);
    EXPECT_EQ(count, 1);

    // No write beyond the room the caller gives.
    std::array<TermNode*, 1> small{};
    count = 0;
    collectFreeOccurrences(body, target, small, count, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(small[0], body->child->child);
}

TEST(TreeOps, RenameTemporaries) {
    ExampleLogic logic;
    logic.fc.symbols.tempVarCounter = 10;
    FormulaTree tree = logic.parse("Q(T1, T2) & Q(T1, g(T2))");
    NameEntry* t2 = &logic.entry("T2");
    ASSERT_EQ(errorOf(renameTemporaries(logic.fc.symbols, tree)), 0);
    EXPECT_EQ(shape(tree), "&(Q(T11,T12),Q(T11,g1({T2})))");
    const TermNode* first = tree->child->child;
    const TermNode* again = tree->child->next->child;
    EXPECT_EQ(first->name, again->name);
    EXPECT_EQ(first->name->priority, 9);
    // The arguments of a temporary function keep their names.
    EXPECT_EQ(again->next->child->name, t2);

    // With the name table full the renaming fails with error 5.
    ExampleLogic full;
    FormulaTree other = full.parse("P T1");
    full.current() = kNameCapacity;
    EXPECT_EQ(errorOf(renameTemporaries(full.fc.symbols, other)), err::TooManyNames);
    EXPECT_EQ(shape(other), "P(T1)");
}

TEST(TreeOps, InstantiateAllOrFreeLeaves) {
    ExampleLogic logic;
    FormulaTree allLeaves = logic.parse("Q(x, y) & ∀ x Q(x, y)");
    FormulaTree freeLeaves = copyTree(logic.heap, allLeaves);
    BindingTable& table = logic.fc.bindings;
    ASSERT_TRUE(table.bindName(&logic.entry("x"), bindingKind::IndivVar, logic.term("z")).value);

    instantiate(logic.heap, table, allLeaves, InstantiateScope::AllLeaves);
    EXPECT_EQ(shape(allLeaves), "&(Q(z,y),∀(z,Q(z,y)))");
    instantiate(logic.heap, table, freeLeaves, InstantiateScope::FreeLeaves);
    EXPECT_EQ(shape(freeLeaves), "&(Q(z,y),∀(x!,Q(x!,y)))");
}

TEST(TreeOps, InstantiateKeepsOnlyTheUsersBracketsAndDoesNotRecurse) {
    ExampleLogic logic;
    FormulaTree tree = logic.parse("A ⊃ (B ⊃ A)");
    BindingTable& table = logic.fc.bindings;
    FormulaTree value = logic.parse("A & P x");
    ASSERT_TRUE(table.bindName(&logic.entry("A"), bindingKind::Formula, value).value);
    instantiate(logic.heap, table, tree, InstantiateScope::AllLeaves);
    EXPECT_EQ(shape(tree), "⊃(&(A,P(x)),{⊃(B,&(A,P(x)))})");
    // Each place has a copy of its own.
    EXPECT_NE(tree->child, value);
    EXPECT_NE(tree->child->child, tree->child->next->child->next->child);

    FormulaTree leaf = logic.parse("A");
    instantiate(logic.heap, table, leaf, InstantiateScope::FreeLeaves);
    EXPECT_EQ(shape(leaf), "&(A,P(x))");
}

}  // namespace
}  // namespace vtx::testing
