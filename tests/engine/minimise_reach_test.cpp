// Minimize and the lines in reach afterwards. A subderivation dissolved into
// the current list brings all its lines into reach, also a plain line after
// the open subderivations it held, so a rule can cite it. Minimize from deep
// inside returns to the top level first; entered again, the subderivation
// worked in sees none of the lines after it, which may rest on its goal.
#include "engine/scripted_derivation.h"
#include "shell/derivation_check.h"

namespace vtx::testing {
namespace {

class MinimiseReach : public NecScenario {};

TEST_F(MinimiseReach, LinesOfADissolvedSubderivationAreInReach) {
    problem({"∀x P(x)", "∀x Q(x)"}, "∀x (P(x) ∧ Q(x))");
    apply(AllI);
    enter(1);
    apply(AndIBack);
    minimiseCommand();
    EXPECT_EQ(dump(),
              "2 ∀ x P(x) [premise]\n"
              "3 ∀ x Q(x) [premise]\n"
              "7 -->?\n"
              "  8 ⊢\n"
              "  9 P(x)\n"
              "5 -->?\n"
              "  10 ⊢\n"
              "  11 Q(x)\n"
              "6 P(x) ∧ Q(x) [AndI 7 5]\n"
              "4 ∀ x (P(x) ∧ Q(x)) [AllI 6]\n");
    EXPECT_EQ(d.currentOwner(), &d.derivationRoot);
    EXPECT_EQ(test::derivationFault(d), "");
    EXPECT_TRUE(d.lineNumbered(6)->reachable());
}

TEST_F(MinimiseReach, DissolvedAroundTheCurrentSubderivationLinesAfterItStayOutOfReach) {
    problem({}, "∀x ((P(x) ∧ Q(x)) ∧ R(x))");
    apply(AllI);
    enter(1);
    apply(AndIBack);
    enter(5);
    apply(AndIBack);
    enter(10);
    minimiseCommand();
    EXPECT_EQ(dump(),
              "10 -->?\n"
              "  11 ⊢\n"
              "  12 P(x)\n"
              "6 -->?\n"
              "  13 ⊢\n"
              "  14 Q(x)\n"
              "7 P(x) ∧ Q(x) [AndI 10 6]\n"
              "3 -->?\n"
              "  8 ⊢\n"
              "  9 R(x)\n"
              "4 (P(x) ∧ Q(x)) ∧ R(x) [AndI 7 3]\n"
              "2 ∀ x ((P(x) ∧ Q(x)) ∧ R(x)) [AllI 4]\n");
    EXPECT_EQ(d.currentOwner(), &d.derivationRoot);
    EXPECT_EQ(test::derivationFault(d), "");

    // Line 7 rests on the goal P(x) itself: citing it to close that goal
    // is refused.
    enter(10);
    d.setCurrent(d.lineNumbered(11));
    apply(AndE1, {7});
    EXPECT_TRUE(d.lineNumbered(11) && d.lineNumbered(11)->gap()) << dump();
    EXPECT_EQ(test::derivationFault(d), "");
}

}  // namespace
}  // namespace vtx::testing
