// The kernel against trees written by hand in nec.vtx: a finished proof of
// ∀x (P(x) ⊃ P(x)) from the premise Q(y) is complete, the same with a gap
// open, and each mutation of it is refused at the line that no longer
// checks, for the reason it no longer checks.
#include <gtest/gtest.h>

#include <functional>

#include "engine/nec_logic.h"
#include "files/kernel_tree.h"

namespace vtx::testing {
namespace {

using Form = ProofLine::Form;
using Mark = ProofLine::Mark;

class KernelTrees : public ::testing::Test {
public:
    NecLogic logic{std::string(VTX_BINARY_DIR) + "/install"};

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
        {"two lines of one number", [](KernelTrees& k, ProofTree& t) { t.lines.push_back(k.line(5, "Q(y)", "equ", {1})); },
         5, KernelFaultKind::NumberUsedTwice},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.what);
        ProofTree t = proof();
        m.change(*this, t);
        Verdict v = check(t);
        ASSERT_EQ(v.status(), Verdict::Status::Refused);
        EXPECT_EQ(v.firstFault()->line, m.line) << v.firstFault()->describe();
        EXPECT_EQ(v.firstFault()->kind, m.kind) << v.firstFault()->describe();
    }
}

}  // namespace
}  // namespace vtx::testing
