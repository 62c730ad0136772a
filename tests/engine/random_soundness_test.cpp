// A careless and malicious person at the screen, at random: any rule, any
// lines as premises (reachable or not), values of every kind typed at the
// prompts, global substitutions with any values, occurrences chosen at
// random (flags beyond those offered too), subderivations entered and
// left, Minimize, Generalization, Auto Minimize and Unification switched.
// Over sequents that do not hold, no run of such steps may finish the
// derivation (fixed seeds, so a failure replays); what a run does finish
// the soundness oracle judges too.
#include "engine/random_dialogues.h"
#include "kernel/kernel_accepts.h"
#include "oracle/finished_derivation.h"

namespace vtx::testing {
namespace {

// Premises now and then taken back, some global values left as they are.
const CarelessHabits kHabits{true, true, {"x", "y", "z", "u", "a", "b", "c", "f(x)", "f(y)", "f(a)", "T1", "T2", "T3"},
                             {"P", "Q", "¬P", "P(x)", "P(a)", "P(b)", "R(x,y)", "∀x P(x)", "∃x P(x)", "⊥"}};

struct Sequent {
    std::vector<const char*> premises;
    const char* goal;
};

class RandomSearch : public ScriptedDerivation {
protected:
    explicit RandomSearch(const char* file) : ScriptedDerivation(std::string(VTX_BINARY_DIR) + "/install/logd/" + file) {}

    bool nothingLeftOpen() { return flags.derivationComplete || d.gapsUnder(&d.derivationRoot).empty(); }

    // `walks` runs of up to `steps` random steps from the sequent; how many
    // of them finished the derivation. The first that did is kept.
    int finishedWalks(const Sequent& q, int walks, int steps) {
        const std::vector<int> slots = filledRuleSlots(engine);
        int finishedCount = 0;
        for (int walk = 0; walk < walks; ++walk) {
            std::mt19937 random{unsigned(walk)};
            auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
            CarelessPerson person(fc, d, random, kHabits);
            problem(q.premises, q.goal);
            oracle::ProblemWatch watch(*this);
            for (int step = 0; step < steps && !nothingLeftOpen(); ++step) {
                switch (below(16)) {
                    case 0:
                        if (onSomeOwnerLine(d, below)) enterCommand();
                        break;
                    case 1: leaveCommand(); break;
                    case 2: if (below(4) == 0) minimiseCommand(); break;
                    case 3: setGeneralization(below(2) == 0); break;
                    case 4: setAutoMinimize(below(2) == 0); break;
                    case 5: switches.unificationOn = below(2) == 0; break;
                    default:
                        person.startApplication();
                        if (applyRule(slots[std::size_t(below(int(slots.size())))], person).applied) ++applied;
                        break;
                }
            }
            if (nothingLeftOpen()) watch.expectSound("walk " + std::to_string(walk) + "\n" + dump());
            if (nothingLeftOpen() && finishedCount++ == 0) firstFinished = "walk " + std::to_string(walk) + "\n" + dump();
            // The kernel judges every tree a walk leaves, finished or not.
            if (std::string k = test::kernelDisagreement(engine); !k.empty() && kernelFault.empty())
                kernelFault = "walk " + std::to_string(walk) + ": " + k + "\n" + dump();
        }
        return finishedCount;
    }

    void expectNoneFinished(const std::vector<Sequent>& sequents) {
        for (const Sequent& q : sequents) {
            SCOPED_TRACE(q.goal);
            applied = 0;
            EXPECT_EQ(finishedWalks(q, kWalks, kSteps), 0) << firstFinished;
            EXPECT_EQ(kernelFault, "");
            EXPECT_GT(applied, kWalks / 2) << "the walks hardly applied a rule";
        }
    }
    // The same walks do finish derivations of sequents that hold.
    void expectSomeFinished(const Sequent& q) {
        SCOPED_TRACE(q.goal);
        EXPECT_GT(finishedWalks(q, kWalks, kSteps), 0);
        EXPECT_EQ(kernelFault, "");
    }

    static constexpr int kWalks = 400;
    static constexpr int kSteps = 80;
    int applied = 0;
    std::string firstFinished;
    std::string kernelFault;
};

struct RandomClassical : RandomSearch {
    RandomClassical() : RandomSearch("nec.vtx") {}
};
struct RandomIntuitionistic : RandomSearch {
    RandomIntuitionistic() : RandomSearch("int.vtx") {}
};
struct RandomEquality : RandomSearch {
    RandomEquality() : RandomSearch("eq.vtx") {}
};

TEST_F(RandomClassical, RandomStepsNeverProveWhatDoesNotFollow) {
    expectNoneFinished({{{"P(a)"}, "P(b)"},
            {{"∃x P(x)"}, "∀x P(x)"},
            {{"P(x)"}, "∀x P(x)"},
            {{"∀x ∃y R(x,y)"}, "∃y ∀x R(x,y)"},
            {{"∃x P(x)", "∃x Q(x)"}, "∃x (P(x) ∧ Q(x))"},
            {{}, "∃x P(x) ⊃ P(a)"},
            {{"P ∨ Q"}, "P"},
            {{"∀x (P(x) ∨ Q(x))"}, "∀x P(x) ∨ ∀x Q(x)"}});
    expectSomeFinished({{"P(a)"}, "∃x P(x)"});
    expectSomeFinished({{"P ∧ Q"}, "Q ∧ P"});
}

TEST_F(RandomIntuitionistic, RandomStepsNeverProveAClassicalLaw) {
    expectNoneFinished({{{"¬¬P"}, "P"},
            {{}, "P ∨ ¬P"},
            {{}, "((P ⊃ Q) ⊃ P) ⊃ P"},
            {{"¬∀x P(x)"}, "∃x ¬P(x)"},
            {{}, "(P ⊃ Q) ∨ (Q ⊃ P)"},
            {{"¬(P ∧ Q)"}, "¬P ∨ ¬Q"}});
    expectSomeFinished({{"P"}, "¬¬P"});
}

TEST_F(RandomEquality, RandomStepsNeverProveWhatDoesNotFollow) {
    expectNoneFinished({{{"a = b"}, "∀x (x = b)"},
            {{"P(a)"}, "P(b)"},
            {{"f(a) = f(b)"}, "a = b"},
            {{"a = b"}, "b = c"},
            {{"∀x (x = a ⊃ P(x))"}, "∀x P(x)"}});
    expectSomeFinished({{}, "a = a"});
}

}  // namespace
}  // namespace vtx::testing
