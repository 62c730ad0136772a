// Schematic letters that stand in derivation lines (typed as substitution
// values, or in the premises of a schema being proved) are constants of the
// derivation: a rule's pattern matches such a letter only with a schematic
// name of its own, never by binding the letter to the pattern's structure.
#include "engine/scripted_derivation.h"

namespace vtx::testing {
namespace {

TEST_F(NecScenario, LetterInALineIsNoWildcard) {
    // P(a) ⊢ P(a) ∨ C, then ∨-elimination towards Q(a): the second case
    // assumes the letter C alone.
    problem({"P(a)"}, "Q(a)");
    apply(OrI1, {2}, {"C"});
    apply(OrE, {4});
    const DerivationLine* c = d.lineNumbered(11);
    ASSERT_TRUE(c && c->formula->name->text.view() == "C" && !c->formula->child) << dump();
    ASSERT_EQ(c->owner, d.lineNumbered(1)) << dump();
    enter(1);
    // C is no implication P(a) ⊃ B for any B.
    const std::string before = dump();
    apply(ImpE, {2, 11}, {"Q(a)"});
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(d.lineNumbered(9)->gap(), 1);
    // Nor a conjunction to take apart.
    apply(AndE1, {11}, {"Q(a)"});
    EXPECT_EQ(dump(), before);
}

TEST_F(NecScenario, SchemaWithLettersInThePremisesIsStillProved) {
    problem({"A", "A ⊃ (B ⊃ A)", "C ∧ B"}, "B ⊃ A", true);
    apply(ImpE, {2, 3});
    EXPECT_TRUE(finished()) << dump();

    problem({"C ∧ B"}, "B ∨ D", true);
    apply(AndE2, {2});
    apply(OrI1, {4}, {"D"});
    EXPECT_TRUE(finished()) << dump();
}

}  // namespace
}  // namespace vtx::testing
