#include "formula/bindings.h"

#include <gtest/gtest.h>

#include <string>

#include "example_logic.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

TEST(Bindings, CombineKindsByTheTable) {
    // Columns: stored 0, 2, 3, 4, 5, and others (1, 8, 9).
    struct Row {
        std::uint8_t demanded;
        std::uint8_t results[8];
    };
    const std::uint8_t stored[8] = {0, 2, 3, 4, 5, 1, 8, 9};
    const Row rows[] = {
        {0, {0, 2, 3, 4, 5, 1, 8, 9}}, {2, {2, 2, 9, 9, 9, 9, 9, 9}}, {3, {3, 9, 3, 4, 5, 9, 9, 9}},
        {4, {4, 9, 4, 4, 5, 9, 9, 9}}, {5, {5, 9, 5, 5, 5, 9, 9, 9}}, {8, {8, 8, 8, 8, 8, 8, 8, 8}},
        {1, {9, 9, 9, 9, 9, 9, 9, 9}}, {9, {9, 9, 9, 9, 9, 9, 9, 9}}, {7, {9, 9, 9, 9, 9, 9, 9, 9}},
    };
    const auto demanded = [](const Row& r) { return "demanded " + std::to_string(r.demanded); };
    test::forEachCase(rows, demanded, [&](const Row& r) {
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(combineBindingKinds(r.demanded, stored[i]), r.results[i])
                << "demanded " << int(r.demanded) << ", stored " << int(stored[i]);
    });
}

TEST(Bindings, BindNameAddsOrComparesAndCombines) {
    ExampleLogic logic;
    BindingTable& table = logic.fc.bindings;
    ASSERT_NE(logic.parse("(A ⊃ B) & P x"), nullptr);
    NameEntry* a = &logic.entry("A");
    NameEntry* x = &logic.entry("x");
    FormulaTree px = logic.parse("P x");

    EXPECT_TRUE(table.bindName(a, bindingKind::Formula, px).value);
    EXPECT_TRUE(table.bindName(x, bindingKind::IndivOrTempVar, logic.term("y")).value);
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.boundValue(a), px);
    EXPECT_EQ(table.boundValue(&logic.entry("B")), nullptr);

    // Met again: equal by structure, not by identity; the kinds combine.
    EXPECT_TRUE(table.bindName(a, bindingKind::Formula, logic.parse("(P x)")).value);
    EXPECT_TRUE(table.bindName(x, bindingKind::IndivVar, logic.term("y")).value);
    EXPECT_EQ(table[2].bindingKind, bindingKind::IndivVar);
    Result<bool> differs = table.bindName(a, bindingKind::Term, logic.parse("P y"));
    EXPECT_FALSE(differs.value);
    EXPECT_EQ(errorOf(differs.error), 0);
    EXPECT_EQ(table[1].bindingKind, bindingKind::Conflict);
    EXPECT_EQ(table[1].value, px);
    EXPECT_EQ(table.count(), 2);
}

TEST(Bindings, The101stBindingIsError11) {
    ExampleLogic logic;
    BindingTable& table = logic.fc.bindings;
    std::vector<NameEntry*> names;
    for (int i = 1; i <= 101; ++i) {
        ASSERT_NE(logic.parse("P x" + std::to_string(i)), nullptr);
        names.push_back(&logic.entry("x" + std::to_string(i)));
    }
    for (int i = 0; i < 100; ++i) {
        Result<bool> bound = table.bindName(names[std::size_t(i)], 5, nullptr);
        ASSERT_TRUE(bound.value);
        ASSERT_EQ(errorOf(bound.error), 0);
    }

    Result<bool> refused = table.bindName(names[100], 5, nullptr);
    EXPECT_FALSE(refused.value);
    EXPECT_EQ(errorOf(refused.error), err::RuleTooComplex);
    EXPECT_EQ(table.count(), 100);
    // A name already bound is still found.
    Result<bool> again = table.bindName(names[99], 5, nullptr);
    EXPECT_TRUE(again.value);
    EXPECT_EQ(errorOf(again.error), 0);

    EXPECT_EQ(errorOf(table.insertBinding(1, names[100])), err::RuleTooComplex);
    EXPECT_EQ(table.count(), 100);
    EXPECT_EQ(table[1].name, names[0]);
}

// The names bound in table order, "name:kind".
std::string listing(const BindingTable& table) {
    std::string s;
    for (int i = 1; i <= table.count(); ++i)
        s += (i > 1 ? " " : "") + internalToUtf8(table[i].name->text.view()) + ":" +
             std::to_string(table[i].bindingKind);
    return s;
}

TEST(Bindings, InsertDeleteSetAndCutBack) {
    ExampleLogic logic;
    BindingTable& table = logic.fc.bindings;
    ASSERT_NE(logic.parse("(A ⊃ B) & Q(x, y)"), nullptr);
    NameEntry* a = &logic.entry("A");
    NameEntry* b = &logic.entry("B");
    NameEntry* x = &logic.entry("x");
    NameEntry* y = &logic.entry("y");
    table.bindName(a, 2, nullptr);
    table.bindName(b, 2, nullptr);

    ASSERT_EQ(table.insertBinding(1, x), std::nullopt);
    EXPECT_EQ(listing(table), "x:0 A:2 B:2");
    // Positions are clamped to 1 .. count + 1.
    ASSERT_EQ(table.insertBinding(17, y), std::nullopt);
    ASSERT_EQ(table.insertBinding(-3, y), std::nullopt);
    EXPECT_EQ(listing(table), "y:0 x:0 A:2 B:2 y:0");
    // The first binding of a name is the one that counts.
    FormulaTree z = logic.term("z");
    table.setBinding(1, 5, z);
    EXPECT_EQ(table.boundValue(y), z);

    table.setBinding(0, 3, z);
    table.setBinding(6, 3, z);
    table.deleteBinding(0);
    table.deleteBinding(6);
    EXPECT_EQ(listing(table), "y:5 x:0 A:2 B:2 y:0");
    table.deleteBinding(1);
    EXPECT_EQ(listing(table), "x:0 A:2 B:2 y:0");
    EXPECT_EQ(table.boundValue(y), nullptr);

    table.cutBack(2);
    EXPECT_EQ(listing(table), "x:0 A:2");
    table.cutBack(5);
    EXPECT_EQ(table.count(), 2);
    EXPECT_EQ(table.boundValue(b), nullptr);
    table.clear();
    EXPECT_EQ(table.count(), 0);
}

}  // namespace
}  // namespace vtx::testing
