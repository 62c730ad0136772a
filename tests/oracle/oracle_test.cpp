// The oracle attacked before it is trusted: sequents known to hold get no
// countermodel, sequents known not to hold get one, in each shipped logic
// it has a meaning for, read from the trees our parser makes of them.
#include <gtest/gtest.h>

#include "engine/nec_logic.h"
#include "oracle/oracle.h"
#include "oracle/read_formula.h"
#include "oracle/smt.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

using oracle::Verdict;
constexpr auto kValid = Verdict::Kind::Valid;
constexpr auto kRefuted = Verdict::Kind::Countermodel;
// The best verdict an intuitionistic propositional sequent can get, because the search through
// small frames never proves anything. First-order ones without equality go to the solver and can
// reach kValid, which is why IntInstance expects more than IntModusPonens.
constexpr auto kNoSmallCountermodel = Verdict::Kind::NoCountermodelFound;

// One row of the table. The logic file decides the meaning through its SaveID, so the same
// formulas may appear twice with different verdicts, as DoubleNegation and IntDoubleNegation do.
struct KnownSequent {
    const char* name;
    const char* logic;
    std::vector<const char*> premises;
    const char* goal;
    // Compared exactly: a valid sequent that merely gets no countermodel fails its row if the row
    // says kValid.
    Verdict::Kind expected;
};

// The refuted rows matter as much as the valid ones, since an oracle that never found a
// countermodel would pass all the others. ConstantDomains, for example, needs a domain that grows:
// the root has only a, with Q(a) and without P; a later world adds b, where P holds and Q(b) does
// not. Then P ∨ Q(x) holds throughout, but neither P nor ∀x Q(x) holds at the root.
const KnownSequent kKnown[] = {
    // Classical propositional: the truth tables.
    {"ModusPonens", "nec.vtx", {"P ⊃ Q", "P"}, "Q", kValid},
    {"DoubleNegation", "nec.vtx", {"¬¬P"}, "P", kValid},
    {"Peirce", "nec.vtx", {}, "((P ⊃ Q) ⊃ P) ⊃ P", kValid},
    {"Equivalence", "nec.vtx", {"P ≡ Q", "¬Q"}, "¬P", kValid},
    {"ExFalso", "nec.vtx", {"⊥"}, "Q", kValid},
    {"OrIsNotAnd", "nec.vtx", {"P ∨ Q"}, "P ∧ Q", kRefuted},
    {"ConverseImplication", "nec.vtx", {"P ⊃ Q", "Q"}, "P", kRefuted},
    {"OtherConstant", "nec.vtx", {"P(a)"}, "P(b)", kRefuted},
    {"FreeVariables", "nec.vtx", {"R(x, y)"}, "R(y, x)", kRefuted},
    {"TemporaryNames", "nec.vtx", {"P(T1)"}, "P(T2)", kRefuted},
    {"Hilbert", "hilbert.vtx", {"p ⊃ q"}, "¬q ⊃ ¬p", kValid},
    {"HilbertRefuted", "hilbert.vtx", {"p ⊃ q"}, "q ⊃ p", kRefuted},
    // Classical first order: the solver.
    {"SomeIsNotAll", "nec.vtx", {"∃x P(x)"}, "∀x P(x)", kRefuted},
    {"FreeIsNotAll", "nec.vtx", {"P(x)"}, "∀x P(x)", kRefuted},
    {"QuantifierSwap", "nec.vtx", {"∀x ∃y R(x,y)"}, "∃y ∀x R(x,y)", kRefuted},
    {"QuantifierSwapBack", "nec.vtx", {"∃y ∀x R(x,y)"}, "∀x ∃y R(x,y)", kValid},
    {"Drinker", "nec.vtx", {}, "∃x (P(x) ⊃ ∀y P(y))", kValid},
    {"Instance", "nec.vtx", {"∀x P(x)"}, "P(f(T1))", kValid},
    {"SeparateWitnesses", "nec.vtx", {"∃x P(x)", "∃x Q(x)"}, "∃x (P(x) ∧ Q(x))", kRefuted},
    {"Shadowing", "nec.vtx", {"∀x (P(x) ∧ ∃x Q(x))"}, "∃x Q(x) ∧ P(a)", kValid},
    {"ShadowedIsNotFree", "nec.vtx", {"∀x ∃x Q(x)"}, "Q(a)", kRefuted},
    {"AllOrAll", "nec.vtx", {"∀x (P(x) ∨ Q(x))"}, "∀x P(x) ∨ ∀x Q(x)", kRefuted},
    // Equality.
    {"Leibniz", "eq.vtx", {"a = b", "P(a)"}, "P(b)", kValid},
    {"Symmetry", "eq.vtx", {"a = b"}, "b = a", kValid},
    {"Congruence", "eq.vtx", {"a = b"}, "f(a) = f(b)", kValid},
    {"Reflexivity", "eq.vtx", {}, "∀x (x = x)", kValid},
    {"NotInjective", "eq.vtx", {"f(a) = f(b)"}, "a = b", kRefuted},
    {"OneIsNotAll", "eq.vtx", {"a = b"}, "∀x (x = b)", kRefuted},
    {"EquationsAreNotAtoms", "eq.vtx", {"a = b", "b = c"}, "a = c", kValid},
    // Intuitionistic: classical laws refuted by Kripke models.
    {"IntDoubleNegation", "int.vtx", {"¬¬P"}, "P", kRefuted},
    {"ExcludedMiddle", "int.vtx", {}, "P ∨ ¬P", kRefuted},
    {"IntPeirce", "int.vtx", {}, "((P ⊃ Q) ⊃ P) ⊃ P", kRefuted},
    {"Linearity", "int.vtx", {}, "(P ⊃ Q) ∨ (Q ⊃ P)", kRefuted},
    {"DeMorgan", "int.vtx", {"¬(P ∧ Q)"}, "¬P ∨ ¬Q", kRefuted},
    {"Contraposition", "int.vtx", {"¬Q ⊃ ¬P"}, "P ⊃ Q", kRefuted},
    {"IntSomeIsNotAll", "int.vtx", {"∃x P(x)"}, "∀x P(x)", kRefuted},
    {"NotAllIsNotSomeNot", "int.vtx", {"¬∀x P(x)"}, "∃x ¬P(x)", kRefuted},
    {"ConstantDomains", "int.vtx", {"∀x (P ∨ Q(x))"}, "P ∨ ∀x Q(x)", kRefuted},
    {"SomeNotIsNotAll", "int.vtx", {"∃x ¬P(x)"}, "¬∀x P(x)", kValid},
    {"IntInstance", "int.vtx", {"∀x (P(x) ⊃ Q(x))", "P(f(a))"}, "∃y Q(y)", kValid},
    {"DoubleNegationIntro", "int.vtx", {"P"}, "¬¬P", kNoSmallCountermodel},
    {"DeMorganConverse", "int.vtx", {"¬P ∨ ¬Q"}, "¬(P ∧ Q)", kNoSmallCountermodel},
    {"TripleNegation", "int.vtx", {"¬¬¬P"}, "¬P", kNoSmallCountermodel},
    {"IntModusPonens", "int.vtx", {"P ⊃ Q", "P"}, "Q", kNoSmallCountermodel},
};

// Runs one row from text to verdict: load the logic, parse and read the formulas, judge, compare.
// The ASSERT lines return from this function only, which is enough because the rest of the row
// depends on them.
void getsTheVerdictItDeserves(const KnownSequent& k) {
    NecLogic logic(std::string(VTX_BINARY_DIR) + "/install", k.logic);
    ASSERT_TRUE(logic.report.fileFound) << k.logic;
    std::optional<oracle::Semantics> semantics = oracle::semanticsOfLogic(logic.engine.title.saveId);
    ASSERT_TRUE(semantics) << logic.engine.title.saveId;
    // The lambda below returns a value, and ASSERT macros work only in functions returning void.
    // It therefore uses EXPECT and clears this flag, so that every text of the row is tried and
    // reported before the row is given up.
    bool readable = true;
    auto read = [&](const char* text) {
        FormulaTree t = parseFormula(logic.fc, utf8ToInternal(text), logic.fc.symbols.names.currentNameCount, true,
                                     SyntacticCategory::Formula).value;
        EXPECT_TRUE(t) << text;
        std::variant<oracle::Formula, std::string> f = oracle::readFormula(t);
        // The std::get in the message is evaluated only when the expectation fails, and then the
        // variant does hold the string.
        EXPECT_TRUE(std::holds_alternative<oracle::Formula>(f)) << text << ": " << std::get<std::string>(f);
        readable = readable && t && std::holds_alternative<oracle::Formula>(f);
        return std::holds_alternative<oracle::Formula>(f) ? std::get<oracle::Formula>(f) : oracle::Formula{};
    };
    oracle::Sequent s;
    for (const char* p : k.premises) s.premises.push_back(read(p));
    s.goal = read(k.goal);
    // Without this return the placeholder Formula{}, which is ⊥, would be judged in place of the
    // unreadable text; as a premise it would make any goal valid.
    if (!readable) return;
    oracle::Verdict v = oracle::judge(s, *semantics);
    // Both conditions are needed. NoVerdict while the solver is present, say after a timeout, goes
    // on to the comparison and fails, since no row expects it. Rows settled by truth tables or
    // small frames run even where the solver is missing.
    if (v.kind == Verdict::Kind::NoVerdict && oracle::solverMissing())
        GTEST_SKIP() << "first-order sequents need the solver: " << *oracle::solverMissing();
    EXPECT_EQ(v.kind, k.expected) << oracle::show(s) << ": " << oracle::describe(v);
}

TEST(KnownSequents, GetTheVerdictTheyDeserve) {
    test::forEachCase(kKnown, &KnownSequent::name, getsTheVerdictItDeserves);
}

// What the oracle has no meaning for it does not judge: the modal logic,
// the schematic letters of a problem stated as a schema.
TEST(Oracle, JudgesOnlyWhatItUnderstands) {
    // With no semantics a ProblemWatch on this logic returns from expectSound at once and judges
    // nothing.
    EXPECT_FALSE(oracle::semanticsOfLogic("MOD-K-1"));
    NecLogic modal(std::string(VTX_BINARY_DIR) + "/install", "modal.vtx");
    FormulaTree box = parseFormula(modal.fc, utf8ToInternal("□p ⊃ p"), modal.fc.symbols.names.currentNameCount, false,
                                   SyntacticCategory::Formula).value;
    // The parser has to accept the text first, so that the refusal checked next comes from
    // readFormula and not from a failed parse.
    ASSERT_TRUE(box);
    // The second barrier: even under a semantics given by hand, a formula with □ is turned away
    // when it is read, and a watch would count it as not understood.
    EXPECT_TRUE(std::holds_alternative<std::string>(oracle::readFormula(box)));

    NecLogic nec(std::string(VTX_BINARY_DIR) + "/install");
    FormulaTree schema = parseFormula(nec.fc, utf8ToInternal("A ⊃ A"), nec.fc.symbols.names.currentNameCount, true,
                                      SyntacticCategory::Formula).value;
    ASSERT_TRUE(schema);
    // A schematic letter stands for any formula, so reading A as an atom would judge a different
    // statement from the schema. A reason string is expected here, although A ⊃ A would hold under
    // either semantics.
    EXPECT_TRUE(std::holds_alternative<std::string>(oracle::readFormula(schema)));
}

}  // namespace
}  // namespace vtx::testing
