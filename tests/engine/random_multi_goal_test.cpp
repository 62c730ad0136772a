// Random steps over problems with several goals, premises between and after
// them, as derivation files state them, in the default logic and in a logic
// whose backward rules rest on premise lines as well as on alternatives
// (tests/fixtures/engine/alternatives.vtx). In each problem some goal does
// not follow from all the premises together, so no run may finish the
// derivation (fixed seeds, so a failure replays).
#include "engine/multi_goal_problem.h"
#include "engine/random_dialogues.h"
#include "kernel/kernel_accepts.h"

namespace vtx::testing {
namespace {

// Values of every kind at the prompts.
const CarelessHabits kHabits{false, false, {"x", "y", "z", "a", "b", "T1", "T2"},
                             {"P", "Q", "R", "¬P", "P(x)", "P(a)", "Q(x)", "∀x P(x)", "∃x P(x)", "P ⊃ Q", "P ∨ Q"}};

struct Row {
    bool premise;
    const char* formula;
};
constexpr bool P = true, G = false;
using Problem = std::vector<Row>;

class MultiGoalWalks : public ScriptedDerivation {
protected:
    explicit MultiGoalWalks(const std::string& file) : ScriptedDerivation(file) {}

    void rows(const Problem& problem) {
        d.clearDerivation();
        std::vector<ProblemRow> built;
        for (const Row& r : problem) built.push_back({r.premise, formula(r.formula)});
        setUpRows(d, built, &fc.symbols.turnstileNode);
        flags = WorkFlags{};
        switches = Switches{};
    }

    bool nothingLeftOpen() const { return flags.derivationComplete || !d.hasGap(); }

    // How many of `walks` runs of up to `steps` random steps finished the
    // derivation; the first that did is kept.
    int finishedWalks(const Problem& problem, int walks, int steps) {
        const std::vector<int> slots = filledRuleSlots(engine);
        int finishedCount = 0;
        for (int walk = 0; walk < walks; ++walk) {
            std::mt19937 random{unsigned(walk)};
            CarelessPerson person(fc, d, random, kHabits);
            rows(problem);
            for (int step = 0; step < steps && !nothingLeftOpen(); ++step) {
                switch (person.below(12)) {
                    case 0:
                        if (onSomeOwnerLine(d, [&](int n) { return person.below(n); })) enterCommand();
                        break;
                    case 1: leaveCommand(); break;
                    case 2: if (person.below(4) == 0) minimiseCommand(); break;
                    case 3: setGeneralization(person.below(2) == 0); break;
                    default:
                        person.startApplication();
                        if (applyRule(slots[std::size_t(person.below(int(slots.size())))], person).applied) ++applied;
                        break;
                }
            }
            if (nothingLeftOpen() && finishedCount++ == 0) firstFinished = "walk " + std::to_string(walk) + "\n" + dump();
            // The kernel judges every tree, finished or not: a later list
            // may rest on an earlier goal still open, as on a lemma.
            if (std::string k = test::kernelDisagreement(engine); !k.empty() && kernelFault.empty())
                kernelFault = "walk " + std::to_string(walk) + ": " + k + "\n" + dump();
        }
        return finishedCount;
    }

    void expectNoneFinished(const std::vector<Problem>& problems) {
        for (const Problem& q : problems) {
            SCOPED_TRACE(q.back().formula);
            applied = 0;
            EXPECT_EQ(finishedWalks(q, kWalks, kSteps), 0) << firstFinished;
            EXPECT_EQ(kernelFault, "");
            EXPECT_GT(applied, kWalks / 2) << "the walks hardly applied a rule";
        }
    }
    void expectSomeFinished(const Problem& q) {
        SCOPED_TRACE(q.back().formula);
        EXPECT_GT(finishedWalks(q, kWalks, kSteps), 0);
        EXPECT_EQ(kernelFault, "");
    }

    static constexpr int kWalks = 1000;
    static constexpr int kSteps = 80;
    int applied = 0;
    std::string firstFinished;
    std::string kernelFault;
};

struct ClassicalWalks : MultiGoalWalks {
    ClassicalWalks() : MultiGoalWalks(std::string(VTX_BINARY_DIR) + "/install/logd/nec.vtx") {}
};
struct AlternativeWalks : MultiGoalWalks {
    AlternativeWalks() : MultiGoalWalks(std::string(VTX_FIXTURES) + "/engine/alternatives.vtx") {}
};

TEST_F(ClassicalWalks, RandomStepsNeverProveWhatDoesNotFollow) {
    expectNoneFinished({
        {{P, "Q"}, {G, "Q"}, {P, "P(x)"}, {G, "∀x P(x)"}},
        {{G, "R(a) ⊃ R(a)"}, {P, "P(x)"}, {G, "∀x P(x)"}},
        {{P, "∃x Q(x)"}, {G, "Q(a) ⊃ Q(a)"}, {P, "P(y)"}, {G, "∃x (Q(x) ∧ P(x))"}},
        {{P, "P(a)"}, {G, "P(a)"}, {P, "Q(a)"}, {G, "P(b)"}},
        {{G, "P ⊃ Q"}, {P, "P"}, {G, "Q"}},
    });
    // The first goal closes only forward, with Generalization on.
    expectSomeFinished({{P, "P ∧ Q"}, {G, "P"}, {P, "R"}, {G, "R ∨ Q"}});
}

TEST_F(AlternativeWalks, RandomStepsNeverProveWhatDoesNotFollow) {
    expectNoneFinished({
        {{P, "P"}, {G, "Q"}},
        {{P, "P ∨ Q"}, {P, "¬P"}, {G, "R"}},
        {{P, "Q"}, {G, "Q"}, {P, "P(x)"}, {G, "∀x P(x)"}},
        {{P, "∃x P(x)"}, {G, "R ⊃ R"}, {P, "Q(x)"}, {G, "∃x (P(x) ∧ Q(x))"}},
        {{G, "P ⊃ Q"}, {P, "P"}, {G, "Q ∨ R"}},
    });
    expectSomeFinished({{P, "P"}, {P, "P ⊃ Q"}, {G, "Q"}, {P, "R"}, {G, "R ∨ P"}});
}

}  // namespace
}  // namespace vtx::testing
