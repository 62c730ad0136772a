// Problems with several goals, as a derivation file may state them, and
// backward rules whose goal rests on premise lines as well as on
// alternatives: the eigenvariable condition holds against every premise of
// the list, wherever it stands among the gaps and goals, and a goal is
// proved by one of its alternatives, never by the premise lines it was
// given.
#include "engine/multi_goal_problem.h"
#include "engine/scripted_derivation.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

struct Row {
    bool premise;
    const char* formula;
};
constexpr bool P = true, G = false;

// The rows set up; the steps (rule, premise formulas, answers) applied in
// order; every step but the last must apply, the last is the attack.
struct Attack {
    const char* sequent;
    std::vector<Row> rows;
    int rule;
    std::vector<const char*> premises;
    std::vector<std::string> answers;
    int error;
};

template <class Scenario>
class MultiGoal : public Scenario {
protected:
    void rows(const std::vector<Row>& list) {
        this->d.clearDerivation();
        std::vector<ProblemRow> built;
        for (const Row& r : list) built.push_back({r.premise, this->formula(r.formula)});
        setUpRows(this->d, built, &this->fc.symbols.turnstileNode);
        this->flags = WorkFlags{};
        this->switches = Switches{};
    }
    // The number of the first line whose formula is this one.
    int line(const char* text) {
        FormulaTree f = this->formula(text);
        for (DerivationLine* l = this->d.firstLine(); l; l = this->d.nextInDisplay(l))
            if (!l->gap() && !l->ownsSubderivation() && treesEqual(l->formula, f)) return l->number;
        ADD_FAILURE() << "no line " << text << "\n" << this->dump();
        return 0;
    }
    void attack(const std::vector<Attack>& attacks, bool generalize = false) {
        test::forEachCase(attacks, &Attack::sequent, [&](const Attack& a) {
            rows(a.rows);
            this->setGeneralization(generalize);
            std::vector<int> premises;
            for (const char* p : a.premises) premises.push_back(line(p));
            const std::string before = this->dump();
            this->apply(a.rule, premises, a.answers);
            EXPECT_EQ(this->shown, std::vector<int>{a.error}) << this->dump();
            EXPECT_EQ(this->dump(), before);
            EXPECT_FALSE(this->finished());
        });
    }
};

using NecGoals = MultiGoal<NecScenario>;
using FirstOrderGoals = MultiGoal<FirstOrderScenario>;

// A premise before the first gap or after it: each is a hypothesis of the
// eigenvariable, backward and forward.
TEST_F(NecGoals, EveryPremiseOfTheListHoldsTheEigenvariable) {
    attack({
        {"Q, P(x) ⊢ ∀x P(x)", {{P, "Q"}, {G, "Q"}, {P, "P(x)"}, {G, "∀x P(x)"}}, AllI, {}, {}, err::FreeVariableVaried},
        {"P(x) ⊢ ∀x P(x), forward", {{G, "R(a)"}, {P, "P(x)"}, {G, "∀x P(x)"}}, AllIForward, {"P(x)"}, {"x"},
         err::FreeVariableVaried},
        {"∃x P(x), Q(x) ⊢ ∀x ...", {{P, "∃x P(x)"}, {G, "R(a)"}, {P, "Q(x)"}, {G, "Q(x) ⊃ Q(x)"}}, ExE,
         {"∃x P(x)"}, {}, err::FreeVariableVaried},
    });
    attack({{"Q, P(x) ⊢ ∀x P(x), Generalization on", {{P, "Q"}, {G, "Q"}, {P, "P(x)"}, {G, "∀x P(x)"}}, AllI, {}, {},
             err::FreeVariableVaried}},
           true);
}

// ∃x Q(x), P(y) ⊢ ∃x (Q(x) ⊃ P(x)) would follow from ∃-elimination with
// the eigenvariable y, free in the premise after the first goal.
TEST_F(FirstOrderGoals, AnEigenvariableAskedForIsHeldToThePremisesAfterAGap) {
    attack({{"∃x Q(x), P(y) ⊢ ∃x (Q(x) ⊃ P(x))",
             {{P, "∃x Q(x)"}, {G, "Q(a)"}, {P, "P(y)"}, {G, "∃x (Q(x) ⊃ P(x))"}},
             ExE,
             {"∃x Q(x)"},
             {"y"},
             err::FreeVariableVaried}});
}

// tests/fixtures/engine/alternatives.vtx: rules whose goal rests on
// premise lines and on alternatives.
class AlternativesScenario : public ScriptedDerivation {
protected:
    AlternativesScenario() : ScriptedDerivation(std::string(VTX_FIXTURES) + "/engine/alternatives.vtx") {}
    enum Rule { ImpI = 1, ImpE = 2, Either = 3, OrIBack = 4, Reit = 5, Syllogism = 6 };
};
using AlternativeGoals = MultiGoal<AlternativesScenario>;

TEST_F(AlternativeGoals, PremiseLinesProveNoAlternative) {
    // Either: A ⊢ B ⇒ ⊢ A ⊃ B | ⊢ B, given P for A: neither alternative is
    // proved, so Q is not.
    rows({{P, "P"}, {G, "Q"}});
    apply(Either, {line("P")});
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(finished()) << dump();
    EXPECT_TRUE(d.hasGap()) << dump();
    // Syllogism: A ∨ B; ¬A ⊢ C ⇒ ⊢ B ⊃ C | ⊢ C, with both premise lines.
    rows({{P, "P ∨ Q"}, {P, "¬P"}, {G, "R"}});
    apply(Syllogism, {line("P ∨ Q"), line("¬P")});
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(finished()) << dump();
    EXPECT_TRUE(d.hasGap()) << dump();
}

TEST_F(AlternativeGoals, OneAlternativeProvedProvesTheGoal) {
    // The first alternative P ⊃ Q closes by identity at once.
    rows({{P, "P"}, {P, "P ⊃ Q"}, {G, "Q"}});
    apply(Either, {line("P")});
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(finished()) << dump();
    // The second, R ⊃ R by ⊃-introduction in its subderivation; the
    // other alternative goes with its reference.
    rows({{P, "P ∨ (R ⊃ R)"}, {P, "¬P"}, {G, "R ⊃ R"}});
    apply(Syllogism, {line("P ∨ (R ⊃ R)"), line("¬P")});
    ASSERT_TRUE(shown.empty());
    ASSERT_FALSE(finished());
    DerivationLine* goal = d.derivationRoot.lastChild;
    DerivationLine* second = goal->justification.refs[3];
    ASSERT_TRUE(second && second->ownsSubderivation()) << dump();
    enter(second->number);
    apply(ImpI);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(finished()) << dump();
    EXPECT_EQ(goal->justification.referenceCount(), 3) << dump();
}

}  // namespace
}  // namespace vtx::testing
