// The kernel against trees written by hand in nec.vtx: a finished proof of
// ∀x (P(x) ⊃ P(x)) from the premise Q(y) is complete, the same with a gap
// open, and each mutation of it is refused at the line that no longer
// checks, for the reason it no longer checks.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nec_logic.h"
#include "files/kernel_tree.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

using Form = ProofLine::Form;
using Mark = ProofLine::Mark;

class KernelTrees : public ::testing::Test {
public:
    explicit KernelTrees(const char* logicFile = "nec.vtx") : logic(std::string(VTX_BINARY_DIR) + "/install", logicFile) {}
    NecLogic logic;

    ProofLine line(int number, const char* formula, const char* justification, std::vector<int> refs = {}) {
        ProofLine l;
        l.number = number;
        l.formula = logic.formula(formula);
        EXPECT_TRUE(l.formula) << formula;
        l.justification = justification;
        for (std::size_t i = 0; i < refs.size(); ++i) l.refs[i] = refs[i];
        return l;
    }
    ProofLine owner(int number, std::vector<ProofLine> children, Mark mark = Mark::Finished) {
        ProofLine l;
        l.form = Form::Owner;
        l.mark = mark;
        l.number = number;
        l.children = std::move(children);
        return l;
    }
    ProofLine gap(int number) {
        ProofLine l;
        l.form = Form::Gap;
        l.number = number;
        return l;
    }

    // 1 Q(y) premise
    // 2 -->+   3 -->+   4 P(x) assumption
    //          5 P(x) ⊃ P(x)  ImpI 3
    // 6 ∀x (P(x) ⊃ P(x))  AllI 2
    ProofTree proof(const char* variable = "x") {
        std::string v = variable;
        std::string a = "P(" + v + ")", imp = a + " ⊃ " + a, all = "∀" + v + " (" + imp + ")";
        ProofTree t;
        t.lines.push_back(line(1, "Q(y)", "premise"));
        t.lines.push_back(owner(2, {owner(3, {line(4, a.c_str(), "assumption")}), line(5, imp.c_str(), "ImpI", {3})}));
        t.lines.push_back(line(6, all.c_str(), "AllI", {2}));
        return t;
    }

    Verdict check(const ProofTree& t) { return checkProofTree(kernelLogicOf(logic.engine), t); }
};

TEST_F(KernelTrees, AFinishedProofIsCompleteAndAnOpenOneOpen) {
    ASSERT_TRUE(logic.report.fileFound);
    Verdict v = check(proof());
    EXPECT_EQ(v.status(), Verdict::Status::Complete) << (v.firstFault() ? v.firstFault()->describe() : "");
    ASSERT_EQ(v.premises().size(), 1u);
    ASSERT_TRUE(v.goal());
    EXPECT_EQ(formulaText(logic.fc.printer, v.goal()), formulaText(logic.fc.printer, logic.formula("∀x (P(x) ⊃ P(x))")));

    // The inner subderivation still open: the goal after its gap, its
    // owner and the one above it unfinished.
    ProofTree open = proof();
    ProofLine& outer = open.lines[1];
    outer.mark = Mark::Open;
    ProofLine& inner = outer.children[0];
    inner.mark = Mark::Open;
    inner.children.push_back(gap(7));
    inner.children.push_back(line(8, "P(x)", ""));
    v = check(open);
    EXPECT_EQ(v.status(), Verdict::Status::Open) << (v.firstFault() ? v.firstFault()->describe() : "");
    EXPECT_EQ(v.openGoals(), std::vector<int>{8});

    // A file may state several goals, each after a gap of its own, and the
    // top level may end in a gap (no goal); any other gap has no goal.
    ProofTree goals;
    goals.lines.push_back(line(1, "Q(y)", "premise"));
    goals.lines.push_back(gap(2));
    goals.lines.push_back(line(3, "P(a)", ""));
    goals.lines.push_back(gap(4));
    goals.lines.push_back(line(5, "Q(y)", ""));
    goals.lines.push_back(gap(6));
    v = check(goals);
    EXPECT_EQ(v.status(), Verdict::Status::Open) << (v.firstFault() ? v.firstFault()->describe() : "");
    EXPECT_EQ(v.openGoals(), (std::vector<int>{3, 5}));

    // A later line may rest on an earlier goal still open, as on a lemma:
    // the tree stays open. Closing that goal by the line resting on it is
    // circular and refused.
    ProofTree lemma = goals;
    lemma.lines.insert(lemma.lines.begin() + 3, line(8, "P(a)", "equ", {3}));
    v = check(lemma);
    EXPECT_EQ(v.status(), Verdict::Status::Open) << (v.firstFault() ? v.firstFault()->describe() : "");
    lemma.lines.erase(lemma.lines.begin() + 1);
    lemma.lines[1] = line(3, "P(a)", "equ", {8});
    v = check(lemma);
    ASSERT_EQ(v.status(), Verdict::Status::Refused);
    EXPECT_EQ(v.firstFault()->line, 3);
    EXPECT_EQ(v.firstFault()->kind, KernelFaultKind::ReferenceOutOfReach);

    goals.lines.push_back(line(7, "Q(y)", "equ", {1}));
    v = check(goals);
    ASSERT_EQ(v.status(), Verdict::Status::Refused);
    EXPECT_EQ(v.firstFault()->line, 6);
    EXPECT_EQ(v.firstFault()->kind, KernelFaultKind::MisplacedGap);
}

struct Mutation {
    const char* what;
    std::function<void(KernelTrees&, ProofTree&)> change;
    int line;  // the first line refused
    KernelFaultKind kind;
};

TEST_F(KernelTrees, EveryMutationIsRefused) {
    const Mutation mutations[] = {
        {"a formula", [](KernelTrees& k, ProofTree& t) { t.lines[1].children[1].formula = k.logic.formula("P(x) ⊃ Q(x)"); },
         5, KernelFaultKind::NotAnInstance},
        {"a reference", [](KernelTrees&, ProofTree& t) { t.lines[2].refs[0] = 1; }, 2, KernelFaultKind::OwnerNotCited},
        {"a justification", [](KernelTrees&, ProofTree& t) { t.lines[1].children[1].justification = "AndI"; }, 5,
         KernelFaultKind::NotAnInstance},
        {"a label no rule has", [](KernelTrees&, ProofTree& t) { t.lines[2].justification = "AllX"; }, 6,
         KernelFaultKind::NoSuchRule},
        {"the eigenvariable renamed to a variable free in the premise",
         [](KernelTrees& k, ProofTree& t) { t = k.proof("y"); }, 6, KernelFaultKind::StrongVariable},
        {"a line moved out of the subderivation it rests on",
         [](KernelTrees&, ProofTree& t) {
             ProofLine moved = t.lines[1].children[1];
             t.lines[1].children.pop_back();
             t.lines.insert(t.lines.begin() + 2, moved);
         },
         3, KernelFaultKind::OwnerNotCited},
        {"an assumption moved to the top level",
         [](KernelTrees&, ProofTree& t) {
             ProofLine moved = t.lines[1].children[0].children[0];
             t.lines[1].children[0].children[0] = t.lines[0];
             t.lines[1].children[0].children[0].number = 9;
             t.lines.insert(t.lines.begin() + 1, moved);
         },
         4, KernelFaultKind::AssumptionAtTopLevel},
        {"a line citing into a finished subderivation",
         [](KernelTrees& k, ProofTree& t) { t.lines.push_back(k.line(7, "P(x)", "Reit", {4})); }, 7,
         KernelFaultKind::ReferenceOutOfReach},
        {"a line citing itself",
         [](KernelTrees& k, ProofTree& t) { t.lines.push_back(k.line(7, "P(a)", "Reit", {7})); }, 7,
         KernelFaultKind::ReferenceOutOfReach},
        {"a finished marker on an open subderivation",
         [](KernelTrees& k, ProofTree& t) {
             ProofLine& inner = t.lines[1].children[0];
             inner.children.push_back(k.gap(7));
             inner.children.push_back(k.line(8, "P(x)", ""));
         },
         2, KernelFaultKind::OwnerMarker},
        {"\"equ\" citing another formula",
         [](KernelTrees& k, ProofTree& t) { t.lines.push_back(k.line(7, "Q(x)", "equ", {1})); }, 7,
         KernelFaultKind::NotEqual},
        {"a premise inside a subderivation",
         [](KernelTrees&, ProofTree& t) { t.lines[1].children[0].children[0].justification = "premise"; }, 4,
         KernelFaultKind::PremiseNotTopLevel},
        {"lines under a formula line",
         [](KernelTrees& k, ProofTree& t) { t.lines[0].children.push_back(k.line(7, "P(x)", "assumption")); }, 1,
         KernelFaultKind::NoFormula},
        {"two lines of one number", [](KernelTrees& k, ProofTree& t) { t.lines.push_back(k.line(5, "Q(y)", "equ", {1})); },
         5, KernelFaultKind::NumberUsedTwice},
    };
    test::forEachCase(mutations, &Mutation::what, [&](const Mutation& m) {
        ProofTree t = proof();
        m.change(*this, t);
        Verdict v = check(t);
        ASSERT_EQ(v.status(), Verdict::Status::Refused);
        EXPECT_EQ(v.firstFault()->line, m.line) << v.firstFault()->describe();
        EXPECT_EQ(v.firstFault()->kind, m.kind) << v.firstFault()->describe();
    });
}

// Eigenvariable and non-free conditions of ∃-elimination, the occurrence
// choice of ∃-introduction, alternatives and a subderivation dissolved
// into its list.
TEST_F(KernelTrees, QuantifiersAndAlternatives) {
    // 1 ∃x P(x) premise
    // 2 -->+  3 P(x) assumption
    //         4 ∃y P(y)  ExI 3   (A ⇒ ∃x @ t x A: x replaced by y)
    // 5 ∃y P(y)  ExE 1 2        (∃x A ⊢ C ⇒ A ⊢ C, x strong, not free in C)
    auto exists = [&](const char* witness, const char* goal, const char* label) {
        ProofTree t;
        t.lines.push_back(line(1, "∃x P(x)", "premise"));
        t.lines.push_back(owner(2, {line(3, "P(x)", "assumption"), line(4, witness, label, {3})}));
        t.lines.push_back(line(5, goal, "ExE", {1, 2}));
        return t;
    };
    Verdict v = check(exists("∃y P(y)", "∃y P(y)", "ExI"));
    EXPECT_EQ(v.status(), Verdict::Status::Complete) << (v.firstFault() ? v.firstFault()->describe() : "");

    ProofTree hypothesis = exists("∃y P(y)", "∃y P(y)", "ExI");
    hypothesis.lines.insert(hypothesis.lines.begin(), line(6, "Q(x)", "premise"));
    v = check(hypothesis);
    ASSERT_EQ(v.status(), Verdict::Status::Refused);
    EXPECT_EQ(v.firstFault()->line, 5);
    EXPECT_EQ(v.firstFault()->kind, KernelFaultKind::StrongVariable);

    v = check(exists("P(x)", "P(x)", "Reit"));
    ASSERT_EQ(v.status(), Verdict::Status::Refused);
    EXPECT_EQ(v.firstFault()->line, 5);
    EXPECT_EQ(v.firstFault()->kind, KernelFaultKind::NonFreeVariable);

    // P(x) ⊃ (Q(a) ⊃ ∀x P(x)): ∀-introduction on x inside a subderivation
    // whose own hypotheses do not mention x, but whose enclosing one does.
    ProofTree nested;
    nested.lines.push_back(owner(
        1, {line(2, "P(x)", "assumption"),
            owner(3, {line(4, "Q(a)", "assumption"), owner(5, {line(6, "P(x)", "equ", {2})}), line(7, "∀x P(x)", "AllI", {5})}),
            line(8, "Q(a) ⊃ ∀x P(x)", "ImpI", {3})}));
    nested.lines.push_back(line(9, "P(x) ⊃ (Q(a) ⊃ ∀x P(x))", "ImpI", {1}));
    v = check(nested);
    ASSERT_EQ(v.status(), Verdict::Status::Refused);
    EXPECT_EQ(v.firstFault()->line, 7);
    EXPECT_EQ(v.firstFault()->kind, KernelFaultKind::StrongVariable);

    // ∃y R(y, y) does not follow from R(x, y): y is already free there.
    ProofTree caught;
    caught.lines.push_back(line(1, "R(x, y)", "premise"));
    caught.lines.push_back(line(2, "∃y R(y, y)", "ExI", {1}));
    v = check(caught);
    ASSERT_EQ(v.status(), Verdict::Status::Refused);
    EXPECT_EQ(v.firstFault()->kind, KernelFaultKind::NotAnInstance);

    // ⊢ A ∨ B ⇒ ⊢ A | ⊢ B proved by its second alternative, as an owner and
    // dissolved into the list.
    ProofTree alternative;
    alternative.lines.push_back(line(1, "Q(a)", "premise"));
    alternative.lines.push_back(owner(2, {line(3, "Q(a)", "equ", {1})}));
    alternative.lines.push_back(line(4, "P(a) ∨ Q(a)", "OrI", {2}));
    v = check(alternative);
    EXPECT_EQ(v.status(), Verdict::Status::Complete) << (v.firstFault() ? v.firstFault()->describe() : "");
    ProofTree dissolved;
    dissolved.lines.push_back(line(1, "Q(a)", "premise"));
    dissolved.lines.push_back(line(3, "Q(a)", "equ", {1}));
    dissolved.lines.push_back(line(4, "P(a) ∨ Q(a)", "OrI", {3}));
    v = check(dissolved);
    EXPECT_EQ(v.status(), Verdict::Status::Complete) << (v.firstFault() ? v.firstFault()->describe() : "");
    alternative.lines[1].children[0].formula = logic.formula("S(a)");
    alternative.lines[1].children[0].justification = "equ";
    v = check(alternative);
    ASSERT_EQ(v.status(), Verdict::Status::Refused);
    EXPECT_EQ(v.firstFault()->line, 3);
}

// A substitution that avoids capture renames a bound variable: the kernel
// takes a renamed quantifier's variable for the same one, as long as the
// new name is caught by nothing and catches nothing.
TEST_F(KernelTrees, AnInstanceMayRenameABoundVariableAndNothingElse) {
    struct Row {
        const char* premise;
        const char* line;
        bool checks;
    };
    const Row rows[] = {
        {"∀x ∃y R(x, y)", "∃y1 R(y, y1)", true},      // x := y, the ∃'s y renamed
        {"∀x ∃y R(x, y)", "∃y1 R(a, y1)", true},      // a renaming nothing needed: the same formula
        {"∀x ∃y R(x, y)", "∃y R(y, y)", false},       // x := y caught by ∃y
        {"∀x ∃y R(x, y)", "∃y1 R(y1, y1)", false},    // x := y1 caught by the new name
        {"∀x ∃y (R(x, y) ∧ P(z))", "∃z (R(a, z) ∧ P(z))", false},  // the new name is free in the scope
        {"∀x ∃y R(x, y)", "∀y1 R(y, y1)", false},     // another quantifier
        {"∀x ∃y ∀z (R(x, y) ∧ R(y, z))", "∃z ∀z1 (R(z, z) ∧ R(z, z1))", false},  // y renamed to the value z
        {"∀x ∃y ∀z (R(x, y) ∧ R(y, z))", "∃y1 ∀z1 (R(z, y1) ∧ R(y1, z1))", true},  // both renamed, x := z
    };
    test::forEachCase(rows, &Row::premise, [&](const Row& r) {
        ProofTree t;
        t.lines.push_back(line(1, r.premise, "premise"));
        t.lines.push_back(line(2, r.line, "AllE", {1}));
        Verdict v = check(t);
        EXPECT_EQ(v.status() != Verdict::Status::Refused, r.checks)
            << r.premise << " ⊢ " << r.line << ": " << (v.firstFault() ? v.firstFault()->describe() : "checks");
    });
}

struct EqualityTrees : KernelTrees {
    EqualityTrees() : KernelTrees("eq.vtx") {}
};

// s = t; A ⇒ @ s t A: some occurrences of s replaced by t, no others.
TEST_F(EqualityTrees, TheOccurrenceChoiceReplacesOnlyTheTerm) {
    const std::pair<const char*, bool> results[] = {
        {"P(b, a)", true}, {"P(a, b)", true}, {"P(b, b)", true}, {"P(a, a)", true},
        {"P(c, a)", false}, {"P(b, c)", false}, {"Q(b, a)", false},
    };
    test::forEachCase(results, test::firstOf, [&](const auto& row) {
        const auto& [result, follows] = row;
        ProofTree t;
        t.lines.push_back(line(1, "a = b", "premise"));
        t.lines.push_back(line(2, "P(a, a)", "premise"));
        t.lines.push_back(line(3, result, "EqSubst", {1, 2}));
        Verdict v = check(t);
        EXPECT_EQ(v.status(), follows ? Verdict::Status::Complete : Verdict::Status::Refused)
            << (v.firstFault() ? v.firstFault()->describe() : "");
    });
}

}  // namespace
}  // namespace vtx::testing
