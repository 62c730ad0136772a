// The watch attacked: a logic with unsound rules (tests/fixtures/oracle)
// finishes derivations of what does not follow, and the watch must fail
// each one, naming the countermodel and showing the derivation; the same
// steps in a sound logic pass.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/scripted_derivation.h"
#include "oracle/finished_derivation.h"
#include "oracle/smt.h"

namespace vtx::testing {
namespace {

class UnsoundLogic : public ScriptedDerivation {
protected:
    UnsoundLogic() : ScriptedDerivation(std::string(VTX_FIXTURES) + "/oracle/unsound.vtx") {}
    enum Rule { OrLeft = 1, AllIWithoutEigenvariable = 2, SomeAll = 3, ImpI = 4 };

    // The failures the watch reports on the finished derivation.
    std::vector<std::string> faultsOf(oracle::ProblemWatch& watch) {
        EXPECT_TRUE(finished()) << dump();
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            watch.expectSound(dump());
        }
        std::vector<std::string> out;
        for (int i = 0; i < failures.size(); ++i) out.push_back(failures.GetTestPartResult(i).message());
        return out;
    }
};

TEST_F(UnsoundLogic, APropositionalFaultIsRefutedByTheTruthTable) {
    problem({}, "(P ∨ Q) ⊃ P");
    oracle::ProblemWatch watch(*this, nullptr, oracle::Semantics::Classical);
    apply(ImpI, {3});
    enter(1);
    apply(OrLeft, {5});
    std::vector<std::string> faults = faultsOf(watch);
    ASSERT_EQ(faults.size(), 2u) << dump();
    EXPECT_NE(faults[0].find("the derivation proves ⊢ (P ∨ Q) ⊃ P, which has a countermodel by truth table:\nP = 0, Q = 1"),
              std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("soundness fault at line"), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("P ∨ Q ⊢ P"), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("[OrLeft"), std::string::npos) << "the derivation is shown:\n" << faults[1];
}

TEST_F(UnsoundLogic, FirstOrderFaultsAreRefutedByTheSolver) {
    if (std::optional<std::string> missing = oracle::solverMissing()) GTEST_SKIP() << *missing;
    problem({"∃x P(x)"}, "∀x P(x)");
    oracle::ProblemWatch some(*this, nullptr, oracle::Semantics::Classical);
    apply(SomeAll, {2});
    std::vector<std::string> faults = faultsOf(some);
    ASSERT_FALSE(faults.empty()) << dump();
    EXPECT_NE(faults[0].find("countermodel by z3"), std::string::npos) << faults[0];

    problem({"P(x)"}, "∀x P(x)");
    oracle::ProblemWatch eigenvariable(*this, nullptr, oracle::Semantics::Classical);
    apply(AllIWithoutEigenvariable, {3});
    faults = faultsOf(eigenvariable);
    ASSERT_FALSE(faults.empty()) << dump();
    EXPECT_NE(faults[0].find("P(x) ⊢ ∀x P(x), which has a countermodel by z3"), std::string::npos) << faults[0];
}

// Read as intuitionistic, the classical rule of nec.vtx proves a sequent a
// Kripke model refutes; read as classical, the same derivation passes.
class ClassicalLogic : public NecScenario {};

TEST_F(ClassicalLogic, DoubleNegationIsRefutedIntuitionisticallyOnly) {
    constexpr int kDoubleNegationElimination = 36;
    problem({"¬¬P"}, "P");
    oracle::ProblemWatch intuitionistic(*this, nullptr, oracle::Semantics::Intuitionistic);
    oracle::ProblemWatch classical(*this);
    apply(kDoubleNegationElimination, {2});
    ASSERT_TRUE(finished()) << dump();
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        intuitionistic.expectSound(dump());
    }
    ASSERT_GE(failures.size(), 1) << dump();
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message())
                  .find("countermodel by Kripke frames of up to 4 worlds:\n2 worlds, w0 ≤ w1; P at {w1}"),
              std::string::npos)
        << failures.GetTestPartResult(0).message();
    classical.expectSound(dump());
}

}  // namespace
}  // namespace vtx::testing
