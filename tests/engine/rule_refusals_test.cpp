// A rule that cannot be applied says why: a slot the logic leaves empty
// (error 29), a subderivation without an open goal, and a line chosen for a
// premise it does not fit (error 17). Nothing changes in each case.
#include "engine/scripted_derivation.h"

namespace vtx::testing {
namespace {

// The script, with a premise refused counted among the errors shown.
struct RefusalsShown : ScriptedListDialogue {
    using ScriptedListDialogue::ScriptedListDialogue;
    void premiseRefused(const Diagnostic& error) override { reported.push_back(error.code); }
};

class RuleRefusal : public NecScenario {
protected:
    void apply(int rule, std::vector<int> premiseLines = {}) {
        applyScripted(*this, refusals, rule, premiseLines, {}, shown);
    }
    RefusalsShown refusals{fc};
};

TEST_F(RuleRefusal, AnEmptySlotSaysSo) {
    problem({"P(a)"}, "P(a) ∨ Q(a)");
    const std::string before = dump();
    ASSERT_EQ(engine.rules[40], nullptr);
    apply(40);
    EXPECT_EQ(shown, std::vector<int>{err::BadRuleInProtocol});
    EXPECT_EQ(dump(), before);
}

TEST_F(RuleRefusal, NoOpenGoalSaysSo) {
    // The derivation finished, and a subderivation whose goal is closed.
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a)");
    apply(ImpE, {2, 3});
    ASSERT_TRUE(finished());
    std::string before = dump();
    apply(AndE1, {2});
    EXPECT_EQ(shown, std::vector<int>{err::RuleNotApplicable});
    EXPECT_EQ(dump(), before);

    // A subderivation whose goal closed at once (P(a) ⊃ Q(a) with Q(a)
    // given), while R(a) stays open beside it.
    problem({"Q(a)"}, "(P(a) ⊃ Q(a)) ∧ R(a)");
    apply(AndIBack);
    ASSERT_TRUE(shown.empty()) << dump();
    const DerivationLine* first = d.derivationRoot.lastChild->justification.refs[0];
    enter(first->number);
    apply(ImpI);
    ASSERT_TRUE(shown.empty()) << dump();
    const DerivationLine* closed = first->firstChild;
    ASSERT_TRUE(closed->ownsSubderivation() && !closed->gapBelow()) << dump();
    enter(closed->number);
    before = dump();
    apply(Tertium);
    EXPECT_EQ(shown, std::vector<int>{err::RuleNotApplicable});
    EXPECT_EQ(dump(), before);
}

TEST_F(RuleRefusal, APremiseThatDoesNotFitSaysSo) {
    // ImpE: A; A ⊃ B. P(a) for A, then P(a) again for A ⊃ B: refused, and
    // the right line after it is taken.
    problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a)");
    apply(ImpE, {2, 2, 3});
    EXPECT_EQ(shown, std::vector<int>{err::RuleNotApplicable});
    EXPECT_TRUE(finished()) << dump();
}

}  // namespace
}  // namespace vtx::testing
