// Random walks over random sequents, judged from outside: sequents are made
// at random in nec.vtx, int.vtx and eq.vtx (many valid by construction,
// many not), and a person who knows only the sequent's own words applies
// rules at random to them. Every derivation a walk finishes is sent to the
// oracle: its problem and each of its lines must be valid (intuitionistically
// in int.vtx); a countermodel is a soundness fault, printed with the
// derivation. Fixed seeds, so a failure replays; the counts are small for
// CI, and scripts/oracle runs more (VTX_ORACLE_SEED, VTX_ORACLE_SEQUENTS,
// VTX_ORACLE_WALKS, VTX_ORACLE_STEPS).
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <random>

#include "engine/random_dialogues.h"
#include "oracle/finished_derivation.h"
#include "oracle/smt.h"

namespace vtx::testing {
namespace {

int setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// A sequent as UTF-8 texts, with the words it is made of.
struct RandomSequent {
    std::vector<std::string> premises;
    std::string goal;
    std::vector<std::string> formulas;  // its subformulas, for the prompts
    std::vector<std::string> terms;
};

// Sequents of small formulas, fully bracketed. Letters P, Q, R alone or
// applied to terms; a, b, the free variable z and f(…) as terms; x and y
// bound; = in eq.vtx.
class SequentMaker {
public:
    SequentMaker(unsigned seed, bool equality) : random_(seed), equality_(equality) {}

    RandomSequent next() {
        firstOrder_ = below(5) < 3;
        made_ = {};
        made_.terms = {"a", "b", "z"};
        if (equality_) made_.terms.push_back("f(a)");
        const std::string a = formula(2, {}), b = formula(2, {}), c = formula(1, {});
        // Most of them valid by construction (in intuitionistic logic too),
        // some invalid by construction (a free variable generalised, a
        // witness taken for all), the rest anything at all.
        switch (below(16)) {
            case 0: return sequent({both(a, "⊃", b), a}, b);
            case 1: return sequent({both(a, "∧", b)}, both(b, "∧", a));
            case 2: return sequent({both(a, "∨", b)}, both(b, "∨", a));
            case 3: return sequent({a}, both(c, "⊃", a));
            case 4: return sequent({a}, "¬¬" + a);
            case 5: return sequent({both(a, "⊃", b), both(b, "⊃", c)}, both(a, "⊃", c));
            case 6: return sequent({"∀x " + unary("x")}, instance());
            case 7: return sequent({}, equality_ ? "∀x (x = x)" : both(a, "⊃", a));
            case 8: return sequent({"∀x (P(x) ⊃ Q(x))", instance()}, "Q(" + made_.terms.back() + ")");
            case 9: return sequent({"P(z)"}, below(2) ? "∃x P(x)" : "∀x P(x)");
            case 10: return sequent({"∀x (P(x) ∧ Q(x))"}, below(2) ? "∀y P(y)" : "∃y (Q(y) ∨ R(y, z))");
            case 11:
                if (equality_) return sequent({"a = b", "P(a)"}, below(2) ? "P(b)" : "P(f(b))");
                return sequent({a, b}, c);
            case 12: return sequent({a}, b);
            case 13: return sequent({}, a);
            case 14: return sequent({"∃x " + unary("x")}, "∀y " + unary("y"));
            default: return sequent({both(a, "∨", b), "¬" + a}, c);
        }
    }

    static std::string both(const std::string& a, const char* sign, const std::string& b) {
        return "(" + a + " " + sign + " " + b + ")";
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T>
    const T& pick(const std::vector<T>& from) { return from[std::size_t(below(int(from.size())))]; }

    RandomSequent sequent(std::vector<std::string> premises, std::string goal) {
        made_.premises = std::move(premises);
        made_.goal = std::move(goal);
        for (const std::string& p : made_.premises) made_.formulas.push_back(p);
        made_.formulas.push_back(made_.goal);
        return made_;
    }

    // z stands free: a rule that generalises over it must not apply.
    std::string term(const std::vector<std::string>& bound) {
        if (!bound.empty() && below(3)) return pick(bound);
        std::string t = below(4) == 0 ? "z" : below(2) ? "a" : "b";
        if (equality_ && below(4) == 0) t = "f(" + t + ")";
        return t;
    }

    std::string unary(const std::string& v) {
        const std::vector<std::string> bound{v};
        return equality_ && below(3) == 0 ? term(bound) + " = " + term(bound)
                                           : std::string(below(2) ? "P" : "Q") + "(" + v + ")";
    }

    // P of one of the sequent's terms; that term is the last of them.
    std::string instance() {
        std::string t = pick(made_.terms);
        made_.terms.push_back(t);
        return std::string("P(") + t + ")";
    }

    std::string atom(const std::vector<std::string>& bound) {
        if (!firstOrder_) return pick(std::vector<std::string>{"P", "Q", "R"});
        switch (below(equality_ ? 4 : 3)) {
            case 0: return "P(" + term(bound) + ")";
            case 1: return "Q(" + term(bound) + ")";
            case 2: return "R(" + term(bound) + ", " + term(bound) + ")";
            default: return term(bound) + " = " + term(bound);
        }
    }

    std::string formula(int depth, std::vector<std::string> bound) {
        std::string out;
        const int roll = depth == 0 ? 0 : below(firstOrder_ ? 8 : 6);
        switch (roll) {
            case 0:
            case 1: out = atom(bound); break;
            case 2: out = "¬" + formula(depth - 1, bound); break;
            case 3: out = both(formula(depth - 1, bound), "∧", formula(depth - 1, bound)); break;
            case 4: out = both(formula(depth - 1, bound), "∨", formula(depth - 1, bound)); break;
            case 5: out = both(formula(depth - 1, bound), below(6) ? "⊃" : "≡", formula(depth - 1, bound)); break;
            default: {
                const std::string v = bound.empty() ? "x" : "y";
                const std::string q = below(2) ? "∀" : "∃";
                bound.push_back(v);
                out = "(" + q + v + " " + formula(depth - 1, bound) + ")";
            }
        }
        made_.formulas.push_back(out);
        return out;
    }

    std::mt19937 random_;
    bool equality_;
    bool firstOrder_ = false;
    RandomSequent made_;
};

// The person at the screen: premises mostly in reach, values at the prompts
// from the sequent's own formulas and terms, global substitutions and
// occurrences chosen at random.
class SequentPerson : public RandomDialogues {
public:
    SequentPerson(FormulaContext& fc, Derivation& d, std::mt19937& random, const RandomSequent& words)
        : RandomDialogues(fc, d, random), words_(words) {}

    PremiseAction nextPremiseAction(const PremiseSelection&) override {
        if (++actions_ > 8) return PremiseAction::cancel();
        if (below(4) == 0) return PremiseAction::confirm();
        const std::vector<DerivationLine*> inReach = linesInReach();
        if (inReach.empty()) return PremiseAction::confirm();
        return PremiseAction::choose(inReach[std::size_t(below(int(inReach.size())))]);
    }
    FormulaTree askSubstitution(std::string_view initial, std::uint8_t kind, const NameEntry& name) override {
        kind_ = kind;
        return RandomDialogues::askSubstitution(initial, kind, name);
    }
    std::optional<std::string> edit(std::string_view, std::string_view) override {
        if (++edits_ > 3) return std::nullopt;
        // A metaformula takes a formula, the variables x or y, the rest a term.
        if (kind_ == 2) return utf8ToInternal(pick(words_.formulas), true);
        if (kind_ == 4 || kind_ == 5) return utf8ToInternal(below(2) ? "x" : "y", true);
        return utf8ToInternal(below(5) ? pick(words_.terms) : "T1", true);
    }
    bool chooseGlobalValues(BindingTable& bindings,
                            const std::function<bool(int, const TermNode*)>& admissible) override {
        return typeValues(bindings, admissible, true, 4, [&]() -> std::string_view { return pick(words_.terms); });
    }
    bool chooseOccurrences(const OccurrenceChoice&, OccurrenceFlags& flags) override { return tossOccurrences(flags, 6); }

private:
    const std::string& pick(const std::vector<std::string>& from) { return from[std::size_t(below(int(from.size())))]; }

    const RandomSequent& words_;
    std::uint8_t kind_ = 0;
};

class RandomSequentWalks : public ScriptedDerivation {
protected:
    // A shipped logic, or without one the unsound logic of the fixtures.
    explicit RandomSequentWalks(const char* file)
        : ScriptedDerivation(file ? std::string(VTX_BINARY_DIR) + "/install/logd/" + file
                                  : std::string(VTX_FIXTURES) + "/oracle/unsound.vtx") {}

    bool nothingLeftOpen() { return flags.derivationComplete || d.gapsUnder(&d.derivationRoot).empty(); }

    // `walks` random walks of up to `steps` steps on each of `count`
    // random sequents; every derivation finished goes to the oracle, which
    // reads the logic as `semantics` says, or as its SaveID does.
    oracle::OracleTally walkRandomSequents(bool equality, std::optional<oracle::Semantics> semantics = std::nullopt,
                                           int sequents = 120) {
        oracle::OracleTally tally;
        const unsigned seed = unsigned(setting("VTX_ORACLE_SEED", 1));
        const int count = setting("VTX_ORACLE_SEQUENTS", sequents);
        const int walks = setting("VTX_ORACLE_WALKS", 6);
        const int steps = setting("VTX_ORACLE_STEPS", 40);
        const std::vector<int> slots = filledRuleSlots(engine);
        SequentMaker maker(seed, equality);
        int walked = 0;
        for (int n = 0; n < count; ++n) {
            const RandomSequent q = maker.next();
            std::vector<const char*> premises;
            for (const std::string& p : q.premises) premises.push_back(p.c_str());
            for (int walk = 0; walk < walks; ++walk) {
                problem(premises, q.goal.c_str());
                oracle::ProblemWatch watch(*this, &tally, semantics);
                EXPECT_TRUE(watch.judging()) << q.goal;
                if (!watch.judging()) return tally;
                std::mt19937 random{seed * 7919u + unsigned(n) * 131u + unsigned(walk)};
                auto below = [&](int k) { return std::uniform_int_distribution<int>(0, k - 1)(random); };
                SequentPerson person(fc, d, random, q);
                ++walked;
                for (int step = 0; step < steps && !nothingLeftOpen(); ++step) {
                    switch (below(12)) {
                        case 0:
                            if (onSomeOwnerLine(d, below)) enterCommand();
                            break;
                        case 1: leaveCommand(); break;
                        case 2: if (below(4) == 0) minimiseCommand(); break;
                        case 3: switches.unificationOn = below(2) == 0; break;
                        default:
                            person.startApplication();
                            applyRule(slots[std::size_t(below(int(slots.size())))], person);
                            break;
                    }
                }
                if (nothingLeftOpen())
                    watch.expectSound("seed " + std::to_string(seed) + ", sequent " + std::to_string(n) + ", walk " +
                                      std::to_string(walk) + "\n" + dump());
                if (HasFailure()) return tally;
            }
        }
        // A walker that never finishes a derivation tests nothing.
        EXPECT_GE(tally.derivations, count / 20) << tally.summary();
        RecordProperty("walks", walked);
        RecordProperty("oracle", tally.summary());
        std::printf("%d walks: %s\n", walked, tally.summary().c_str());
        return tally;
    }
};

struct ClassicalSequents : RandomSequentWalks {
    ClassicalSequents() : RandomSequentWalks("nec.vtx") {}
};
struct IntuitionisticSequents : RandomSequentWalks {
    IntuitionisticSequents() : RandomSequentWalks("int.vtx") {}
};
struct EqualitySequents : RandomSequentWalks {
    EqualitySequents() : RandomSequentWalks("eq.vtx") {}
};

struct UnsoundSequents : RandomSequentWalks {
    UnsoundSequents() : RandomSequentWalks(nullptr) {}
};

#define VTX_SKIP_WITHOUT_SOLVER()                                    \
    if (std::optional<std::string> missing = oracle::solverMissing()) \
    GTEST_SKIP() << "the first-order sequents need a solver: " << *missing

TEST_F(ClassicalSequents, EveryFinishedDerivationIsValid) {
    VTX_SKIP_WITHOUT_SOLVER();
    walkRandomSequents(false);
}
TEST_F(IntuitionisticSequents, EveryFinishedDerivationIsValid) {
    VTX_SKIP_WITHOUT_SOLVER();
    walkRandomSequents(false);
}
TEST_F(EqualitySequents, EveryFinishedDerivationIsValid) {
    VTX_SKIP_WITHOUT_SOLVER();
    walkRandomSequents(true);
}

// The same walks in a logic with unsound rules (tests/fixtures/oracle)
// must run into its faults.
TEST_F(UnsoundSequents, RunIntoTheFaultsOfUnsoundRules) {
    VTX_SKIP_WITHOUT_SOLVER();
    ::testing::TestPartResultArray failures;
    oracle::OracleTally tally;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        tally = walkRandomSequents(false, oracle::Semantics::Classical, 20);
    }
    EXPECT_GT(tally.faults, 0) << tally.summary();
    // Nothing but soundness faults: the walks themselves went as in a sound logic.
    EXPECT_GT(failures.size(), 0);
    for (int i = 0; i < failures.size(); ++i)
        EXPECT_NE(std::string(failures.GetTestPartResult(i).message()).find("soundness fault"), std::string::npos)
            << failures.GetTestPartResult(i).message();
    RecordProperty("oracle", tally.summary());
}

}  // namespace
}  // namespace vtx::testing
