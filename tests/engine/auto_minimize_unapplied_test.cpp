// With Auto Minimize on, only a rule that was applied minimises the current
// subderivation: a rule refused where it is chosen leaves the derivation as
// it was, as its protocol (which records nothing of it) gives it back.
#include "engine/scripted_derivation.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

class AutoMinimizeUnapplied : public NecScenario {};

TEST_F(AutoMinimizeUnapplied, ARuleRefusedInAFinishedSubderivationLeavesItAsItWas) {
    struct Case {
        const char* what;
        int rule;
    };
    const Case cases[] = {{"forward", AndE1}, {"backward", ImpI}, {"global substitution", 27}};
    const std::string finished =
        "2 ∃ x (P(a) ∨ P(x)) [premise]\n"
        "3 ∃ x (P(a) ∨ P(x)) ⊃ P(x) [premise]\n"
        "1 -->+\n"
        "  6 ∃ x (P(a) ∨ P(x)) [equ 2]\n"
        "4 P(x) [ImpE 3 1]\n";
    test::forEachCase(cases, &Case::what, [&](const Case& c) {
        problem({"∃x (P(a) ∨ P(x))", "∃x (P(a) ∨ P(x)) ⊃ P(x)"}, "P(x)");
        apply(ImpEBack, {3});  // its subgoal closes on line 2 at once
        setAutoMinimize(true);
        enter(1);  // finished, and could be dissolved: no goal is left in it
        ASSERT_EQ(dump(), finished);

        script.actions.assign({PremiseAction::choose(d.lineNumbered(6)), PremiseAction::confirm()});
        EXPECT_FALSE(applyRule(c.rule, script).applied);
        script.actions.clear();  // never asked for: the rule is refused before
        EXPECT_EQ(dump(), finished);
        EXPECT_EQ(d.currentOwner(), d.lineNumbered(1));
    });
}

}  // namespace
}  // namespace vtx::testing
