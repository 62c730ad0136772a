// Formulas made by substitution print as the user would write them: with
// the brackets the priorities need where the value now stands, the user's
// own brackets, and no others.
#include <gtest/gtest.h>

#include "example_logic.h"
#include "formula/tree.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

TEST(PrinterBrackets, SubstitutedValuesGetOnlyTheBracketsTheirPlaceNeeds) {
    struct Row {
        const char* scheme;
        const char* a;
        const char* b;
        const char* printed;
    };
    // In the example logic ⊃ binds more strongly than & and ∀.
    const Row rows[] = {
        {"A & B", "P x", "P y", "P(x) & P(y)"},
        {"∀ x A", "P x", "P y", "∀ x P(x)"},
        {"A & B", "P x ⊃ P y", "P x", "P(x) ⊃ P(y) & P(x)"},
        {"A ⊃ B", "P x & P y", "P x", "(P(x) & P(y)) ⊃ P(x)"},
        {"A ⊃ B", "P x", "P y & P x", "P(x) ⊃ (P(y) & P(x))"},
        {"A & B", "P x & P y", "P x", "(P(x) & P(y)) & P(x)"},  // one priority groups to the right
        {"A & B", "P x", "P y & P x", "P(x) & P(y) & P(x)"},
        {"¬ A", "P x & P y", "P x", "¬ (P(x) & P(y))"},
        {"∀ x A", "P x & P y", "P x", "∀ x P(x) & P(y)"},  // ∀ has the priority of &
        {"A & B", "(P x)", "P y", "(P(x)) & P(y)"},  // the user's own brackets stay
    };
    test::forEachCase(rows, &Row::scheme, [&](const Row& r) {
        ExampleLogic logic;
        FormulaTree tree = logic.parse(r.scheme);
        BindingTable& table = logic.fc.bindings;
        ASSERT_TRUE(table.bindName(&logic.entry("A"), bindingKind::Formula, logic.parse(r.a)).value);
        ASSERT_TRUE(table.bindName(&logic.entry("B"), bindingKind::Formula, logic.parse(r.b)).value);
        instantiate(logic.heap, table, tree, InstantiateScope::AllLeaves);
        std::string printed = internalToUtf8(formulaText(logic.fc.printer, tree));
        if (printed.ends_with(' ')) printed.pop_back();  // a formula's text ends in a blank
        EXPECT_EQ(printed, r.printed) << r.scheme << " with " << r.a << ", " << r.b;
        FormulaTree back = logic.parse(printed);
        EXPECT_TRUE(treesEqual(tree, back)) << printed;
    });
}

}  // namespace
}  // namespace vtx::testing
