// Operators that an operator binding tighter takes as its argument before
// their own turn: they still gather their arguments from where they stand.
#include <gtest/gtest.h>

#include "example_logic.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

struct TakenCase {
    const char* text;
    const char* shape;  // expected tree, or "-" for none
    int error;
};

// In the example logic ⊃ (21) binds tighter than ∀ (20); here ¬ is raised
// above the predicates (40) as well.
void gathersItsOwnArguments(const TakenCase& c) {
    ExampleLogic logic;
    logic.entry("¬").priority = 45;
    FormulaTree tree = logic.parse(c.text);
    EXPECT_EQ(shape(tree), c.shape) << c.text;
    EXPECT_EQ(logic.parseError(), c.error) << c.text;
}

TEST(TakenOperator, GathersItsOwnArguments) {
    const TakenCase cases[] = {
        TakenCase{"¬ P x", "¬(P(x))", 0},
        TakenCase{"¬ ¬ P x", "¬(¬(P(x)))", 0},
        TakenCase{"∀ x ¬ P x", "∀(x!,¬(P(x!)))", 0},
        TakenCase{"∀ x ¬ P x ⊃ P y", "∀(x!,⊃(¬(P(x!)),P(y)))", 0},
        TakenCase{"P x ⊃ ∀ x P x", "⊃(P(x),∀(x!,P(x!)))", 0},
        TakenCase{"P y ⊃ ∀ x ¬ Q(x, y)", "⊃(P(y),∀(x!,¬(Q(x!,y))))", 0},
        // Nothing left for the taken operator.
        TakenCase{"¬ P", "-", err::WrongArguments},
        TakenCase{"P x ⊃ ∀ x", "-", err::WrongArguments},
        // The only formula to the left of & is the tree that took it.
        TakenCase{"¬ & P x", "-", err::WrongArguments},
    };
    test::forEachCase(cases, &TakenCase::text, gathersItsOwnArguments);
}

}  // namespace
}  // namespace vtx::testing
