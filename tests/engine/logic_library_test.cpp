// The shipped logics prove what their textbooks prove: the rules added to
// nec.vtx, the intuitionistic logic without the classical rules, the
// Hilbert calculus and the modal logic K, each on a derivation of its own.
#include "engine/scripted_derivation.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

const std::string kLogd = std::string(VTX_BINARY_DIR) + "/install/logd/";

// nec.vtx with the slots of the rules added after the first 28.
class NecRules : public NecScenario {
protected:
    enum More {
        NotEBack = 29, Lem = 30, Lemma = 31, EquivE1Back = 32, EquivE2Back = 33, EquivIForward = 34,
        FalseEForward = 35, Dne = 36, Reit = 37, AllIVar = 38, ExEVar = 39,
    };
};

TEST_F(NecRules, DoubleNegatedExcludedMiddleByBackwardNegationElimination) {
    problem({}, "¬ ¬ (P ∨ ¬ P)");
    apply(NotI);
    enter(1);
    apply(NotEBack, {5});  // ¬ (P ∨ ¬ P) is there, the goal is ⊥: prove P ∨ ¬ P
    ASSERT_TRUE(shown.empty()) << dump();
    enter(3);
    apply(OrIBack);  // ⊢ P | ⊢ ¬ P
    ASSERT_TRUE(shown.empty()) << dump();
    SCOPED_TRACE(dump());
    enter(6);  // the second alternative: ¬ P, by assuming P
    apply(NotI);
    enter(11);
    apply(NotEBack, {5});
    ASSERT_TRUE(shown.empty()) << dump();
    enter(13);
    apply(OrIBack);  // P is assumed: the first alternative closes at once
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(NecRules, EigenvariablesOfTheUsersChoice) {
    problem({"∃ x P(x)", "∃ x Q(x)"}, "∃ x ∃ y (P(x) ∧ Q(y))");
    apply(ExE, {2});
    enter(1);
    // ExE again would assume Q(x), with x already taken: pick y instead.
    apply(ExE, {3});
    EXPECT_EQ(shown, std::vector<int>{err::FreeVariableVaried}) << "x is free in the assumption P(x)";
    apply(ExEVar, {3}, {"y"});
    ASSERT_TRUE(shown.empty()) << dump();
    enter(5);
    apply(ExITerm, {}, {"x"});
    enter(8);
    apply(ExITerm, {}, {"y"});
    enter(11);
    apply(AndIBack);
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(NecRules, AChosenEigenvariableMustBeFresh) {
    // y is free in a premise: not a fresh variable.
    problem({"P(y)"}, "∀ x P(x)");
    apply(AllIVar, {}, {"y"});
    EXPECT_EQ(shown, std::vector<int>{err::FreeVariableVaried}) << dump();
    // y is free in the formula generalised: ∀ x R(x,y) is not ∀ x R(x,x).
    problem({"∀ z R(z,z)"}, "∀ x R(x,y)");
    apply(AllIVar, {}, {"y"});
    EXPECT_EQ(shown, std::vector<int>{err::IllegalFreeVariable}) << dump();
    // A fresh one goes through, and the proof ends.
    problem({"∀ z P(z)"}, "∀ x P(x)");
    apply(AllIVar, {}, {"u"});
    ASSERT_TRUE(shown.empty()) << dump();
    enter(1);
    apply(AllETerm, {2}, {"u"});
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(NecRules, TheSmallerRules) {
    struct Case {
        const char* name;
        std::vector<const char*> premises;
        const char* goal;
        int rule;
        std::vector<int> lines;
        std::vector<std::string> answers;
    };
    const std::vector<Case> cases = {
        {"excluded middle as a line", {}, "Q ∨ ¬ Q", Lem, {}, {"Q"}},
        {"double negation", {"¬ ¬ P"}, "P", Dne, {2}, {}},
        {"reiteration", {"P"}, "P ∧ P", Reit, {2}, {}},
        {"ex falso forward", {"⊥"}, "P ∧ Q", FalseEForward, {2}, {"P ∧ Q"}},
        {"≡ from both implications", {"P ⊃ Q", "Q ⊃ P"}, "P ≡ Q", EquivIForward, {2, 3}, {}},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        problem(c.premises, c.goal);
        apply(c.rule, c.lines, c.answers);
        ASSERT_TRUE(shown.empty()) << dump();
        if (c.rule == Reit) apply(AndI, {2, 4});
        EXPECT_TRUE(finished()) << dump();
    });
}

TEST_F(NecRules, ALemmaAndBackwardEquivalence) {
    // To prove R from P ⊃ Q and Q ⊃ R and P: first the lemma Q, then R from it.
    problem({"P", "P ⊃ Q", "Q ⊃ R"}, "R");
    apply(Lemma, {}, {"Q"});
    ASSERT_TRUE(shown.empty()) << dump();
    enter(6);
    apply(ImpE, {2, 3});
    ASSERT_FALSE(finished());
    leave();
    enter(1);
    apply(ImpE, {11, 4});  // the lemma, assumed
    EXPECT_TRUE(finished()) << dump();

    // Backward ≡-elimination: with P ≡ Q and the goal Q, the goal becomes P.
    problem({"P ≡ Q", "P"}, "Q");
    apply(EquivE1Back, {2});
    EXPECT_TRUE(finished()) << dump();
}

class IntuitionisticLogic : public ScriptedDerivation {
protected:
    IntuitionisticLogic() : ScriptedDerivation(kLogd + "int.vtx") {}
};

TEST_F(IntuitionisticLogic, HasNoClassicalRuleAndKeepsTheOthersInTheirSlots) {
    for (int slot : {14, 26, 30, 36}) EXPECT_EQ(engine.rules[slot], nullptr) << slot;
    for (int slot = 1; slot <= 39; ++slot) {
        if (slot == 14 || slot == 26 || slot == 30 || slot == 36) continue;
        ASSERT_NE(engine.rules[slot], nullptr) << slot;
    }
    EXPECT_EQ(std::string(engine.rules[1]->name.view()), "ImpI");
    EXPECT_EQ(std::string(engine.rules[39]->name.view()), "ExE var");
}

// The Hilbert calculus and K prove by forward steps only: axiom instances
// with their letters typed, and modus ponens.
class HilbertCalculus : public ScriptedDerivation {
protected:
    explicit HilbertCalculus(const std::string& file = kLogd + "hilbert.vtx") : ScriptedDerivation(file) {}
    enum Rule { MP = 1, Ax1 = 2, Ax2 = 3, Ax3 = 4, K = 5, Nec = 6, DefDia1 = 7, DefDia2 = 8 };

    // p ⊃ p in five steps; the lines 3 to 7 it leaves.
    void identity() {
        apply(Ax1, {}, {"p", "p ⊃ p"});          // 3: p ⊃ ((p ⊃ p) ⊃ p)
        apply(Ax2, {}, {"p", "p ⊃ p", "p"});     // 4: (3) ⊃ ((p ⊃ (p ⊃ p)) ⊃ (p ⊃ p))
        apply(MP, {3, 4});                        // 5: (p ⊃ (p ⊃ p)) ⊃ (p ⊃ p)
        apply(Ax1, {}, {"p", "p"});               // 6: p ⊃ (p ⊃ p)
        apply(MP, {6, 5});                        // p ⊃ p
    }
};

TEST_F(HilbertCalculus, IdentityInFiveSteps) {
    problem({}, "p ⊃ p");
    identity();
    EXPECT_TRUE(finished()) << dump();
}

TEST_F(HilbertCalculus, NoRuleButModusPonensTakesALine) {
    problem({"p"}, "q ⊃ p");
    apply(Ax1, {}, {"p", "q"});
    apply(MP, {2, 4});
    EXPECT_TRUE(finished()) << dump();
}

class ModalK : public HilbertCalculus {
protected:
    ModalK() : HilbertCalculus(kLogd + "modal.vtx") {}
};

TEST_F(ModalK, NecessitationOfATheoremAndTheDistributionAxiom) {
    problem({}, "□ (p ⊃ p)");
    identity();
    apply(Nec, {7});
    EXPECT_TRUE(finished()) << dump();

    problem({"□ (p ⊃ q)", "□ p"}, "□ q");
    apply(K, {}, {"p", "q"});
    apply(MP, {2, 5});
    apply(MP, {3, 6});
    EXPECT_TRUE(finished()) << dump();

    problem({"◇ p"}, "¬ □ ¬ p");
    apply(DefDia1, {2});
    EXPECT_TRUE(finished()) << dump();
}

}  // namespace
}  // namespace vtx::testing
