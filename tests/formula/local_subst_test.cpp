#include "formula/local_subst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "example_logic.h"
#include "formula/bindings.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

struct SubstCase {
    const char* text;
    const char* result;  // the evaluated tree; the unchanged one on error
    int error;
};

void replacesTheFreeOccurrences(const SubstCase& c) {
    ExampleLogic logic;
    FormulaTree tree = logic.parse(c.text);
    ASSERT_NE(tree, nullptr) << logic.parseError();
    // A binding made before is not seen by the substitution, and is there
    // afterwards, still first.
    BindingTable& table = logic.fc.bindings;
    FormulaTree value = logic.term("f(x)");
    ASSERT_TRUE(table.bindName(&logic.entry("z"), bindingKind::Term, value).value);

    EXPECT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, tree)), c.error);
    EXPECT_EQ(shape(tree), c.result);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table[1].value, value);
}

// Putting an eigenvariable of the rule for x renames x: the variable must
// not occur free in the body already, or two variables would become one.
TEST(LocalSubst, ARenamingMayNotMergeVariables) {
    ExampleLogic logic;
    FormulaTree merged = logic.parse("$ x y (P x & P y)");
    logic.fc.renamingValues = {&logic.entry("y")};
    EXPECT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, merged)), err::BadSubstitution);
    FormulaTree fresh = logic.parse("$ x y (P x & P z)");
    EXPECT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, fresh)), 0);
    EXPECT_EQ(shape(fresh), "{&(P(y),P(z))}");
}

TEST(LocalSubstTable, ReplacesTheFreeOccurrences) {
    const SubstCase cases[] = {
        SubstCase{"$ x y P x", "P(y)", 0},
        SubstCase{"$ x y Q(x, z)", "Q(y,z)", 0},
        SubstCase{"$ x y (P x & ∀ x P x)", "{&(P(y),∀(x!,P(x!)))}", 0},
        SubstCase{"$ x f(y) (∀ z Q(x, z))", "{∀(z!,Q(f({y}),z!))}", 0},
        SubstCase{"$ x x P x", "P(x)", 0},
        SubstCase{"$ x t Q(x, x)", "Q(t,t)", 0},
        SubstCase{"$ x T1 (∀ x P x)", "{∀(x!,P(x!))}", 0},
        // The innermost first.
        SubstCase{"$ x f(y) ($ y z Q(x, y))", "Q(f({y}),z)", 0},
        // A substitution whose occurrences the user chooses is left alone.
        SubstCase{"$ A B $ x y P x", "$(A,B,P(y))", 0},
        // An instance may put in a variable that occurs free already (a
        // renaming may not: below).
        SubstCase{"$ x y (P x & P y)", "{&(P(y),P(y))}", 0},
        // Nor may a quantifier of the body capture what is put in.
        SubstCase{"$ x f(z) (∀ z Q(x, z))", "$(x,f({z}),{∀(z!,Q(x,z!))})", err::BadSubstitution},
        SubstCase{"$ x y (∀ y Q(x, y))", "$(x,y,{∀(y!,Q(x,y!))})", err::BadSubstitution},
        SubstCase{"$ x f(z) ((∀ y P y) & ∀ z P x)", "$(x,f({z}),{&({∀(y!,P(y!))},∀(z!,P(x)))})",
                  err::BadSubstitution},
        // The body is judged after its own substitutions.
        SubstCase{"$ x f(z) ($ y x (∀ z Q(y, y)))", "$(x,f({z}),{∀(z!,Q(x,x))})", err::BadSubstitution},
    };
    test::forEachCase(cases, &SubstCase::text, replacesTheFreeOccurrences);
}

// Where the one asked agrees, a capturing quantifier's variable is renamed
// to a fresh one of its class, in the quantifier and in the leaves it binds
// (not under an inner quantifier of the same variable), and the
// substitution goes on; the tree the body came from is left as it was.
TEST(LocalSubst, ACaptureIsRenamedWhereTheOneAskedAgrees) {
    struct Case {
        const char* text;
        const char* result;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"$ x y (∀ y Q(x, y))", "{∀(y1!,Q(y,y1!))}", {"y"}},
        {"$ x y (∀ y (Q(x, y) & ∀ y P y))", "{∀(y1!,{&(Q(y,y1!),∀(y!,P(y!)))})}", {"y"}},
        {"$ x f(y, z) (∀ y ∀ z Q(x, y))", "{∀(y1!,∀(z1!,Q(f(y,z),y1!)))}", {"y", "z"}},
        // No capture: nothing is asked.
        {"$ x y (∀ z Q(x, z))", "{∀(z!,Q(y,z!))}", {}},
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        ExampleLogic logic;
        FormulaTree tree = logic.parse(c.text);
        ASSERT_NE(tree, nullptr);
        TermNode* body = tree->child->next->next;
        const std::string bodyBefore = shape(body);
        std::vector<std::string> asked;
        logic.fc.renameCapturing = [&](const NameEntry& bound) {
            asked.emplace_back(bound.text.view());
            return true;
        };
        EXPECT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, tree)), 0);
        EXPECT_EQ(shape(tree), c.result);
        EXPECT_EQ(asked, c.asked);
        if (!asked.empty()) {
            EXPECT_EQ(shape(body), bodyBefore) << "the body was copied before the renaming";
        }
    });
    ExampleLogic logic;
    FormulaTree refused = logic.parse("$ x y (∀ y Q(x, y))");
    logic.fc.renameCapturing = [](const NameEntry&) { return false; };
    EXPECT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, refused)), err::BadSubstitution);
}

TEST(LocalSubst, NoRoomForTheBindingIsError11) {
    ExampleLogic logic;
    FormulaTree tree = logic.parse("$ x y P x");
    BindingTable& table = logic.fc.bindings;
    NameEntry* p = &logic.entry("P");
    for (int i = 1; i <= BindingTable::kCapacity; ++i) {
        ASSERT_EQ(table.insertBinding(i, p), std::nullopt);
        table.setBinding(i, 3, tree);
    }
    EXPECT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, tree)), err::RuleTooComplex);
    EXPECT_EQ(table.count(), BindingTable::kCapacity);
    EXPECT_EQ(table[1].name, p);
    EXPECT_EQ(table[1].bindingKind, 3);
    EXPECT_EQ(shape(tree), "$(x,y,P(x))");
}

TEST(LocalSubst, SkolemTermsFixTheArity) {
    ExampleLogic logic;
    SymbolTable& symbols = logic.fc.symbols;
    FormulaTree first = logic.parse("$ x g Q(x, f(y, z))");
    ASSERT_NE(first, nullptr) << logic.parseError();
    ASSERT_EQ(errorOf(renameTemporaries(symbols, first)), 0);
    NameEntry* skolem = first->child->next->name;
    EXPECT_EQ(skolem->arity, kArityUnfixed);

    ASSERT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, first)), 0);
    EXPECT_EQ(shape(first), "Q(g1(y,z),f(y,z))");
    EXPECT_EQ(skolem->arity, 2);
    EXPECT_EQ(skolem->rightArity, 2);

    // The same Skolem function later in the application, over three other
    // free variables.
    FormulaTree second = logic.parse("$ x g Q(f(x, T1), f(y, z))");
    ASSERT_EQ(errorOf(renameTemporaries(symbols, second)), 0);
    ASSERT_EQ(second->child->next->name, skolem);
    EXPECT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, second)), err::ArgumentCountDiffers);
    // (The rule's own T1 keeps its fresh name off the text T1.)
    EXPECT_EQ(shape(second), "$(x,g1,Q(f(x,T2),f(y,z)))");
    EXPECT_EQ(skolem->arity, 2);
    EXPECT_EQ(skolem->rightArity, 2);
    EXPECT_EQ(logic.fc.bindings.count(), 0);

    // Two of them again is fine.
    FormulaTree third = logic.parse("$ x g Q(f(z, x), y)");
    ASSERT_EQ(errorOf(renameTemporaries(symbols, third)), 0);
    ASSERT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, third)), 0);
    EXPECT_EQ(shape(third), "Q(f(z,g1(z,y)),y)");
}

TEST(LocalSubst, ASkolemTermIsNotCaptured) {
    // y is free in the body and also bound in it: g1(y) must not go under ∀ y.
    ExampleLogic logic;
    FormulaTree tree = logic.parse("$ x g ¬ (Q(y, x) & ∀ y Q(x, y))");
    ASSERT_NE(tree, nullptr) << logic.parseError();
    ASSERT_EQ(errorOf(renameTemporaries(logic.fc.symbols, tree)), 0);
    NameEntry* skolem = tree->child->next->name;
    EXPECT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, tree)), err::BadSubstitution);
    EXPECT_EQ(skolem->arity, kArityUnfixed);
    EXPECT_EQ(shape(tree), "$(x,g1,¬({&(Q(y,x),∀(y!,Q(x,y!)))}))");

    // Under a quantifier of another variable it is fine.
    ExampleLogic other;
    FormulaTree fine = other.parse("$ x g ¬ (Q(y, x) & ∀ z Q(x, z))");
    ASSERT_EQ(errorOf(renameTemporaries(other.fc.symbols, fine)), 0);
    EXPECT_EQ(errorOf(evaluateLocalSubstitutions(other.fc, fine)), 0);
    EXPECT_EQ(shape(fine), "¬({&(Q(y,g1({y})),∀(z!,Q(g1({y}),z!)))})");
}

TEST(LocalSubst, OneSkolemArgumentIsBracketedAndNoneMakesAConstant) {
    ExampleLogic logic;
    SymbolTable& symbols = logic.fc.symbols;
    FormulaTree one = logic.parse("$ x g Q(x, y)");
    ASSERT_EQ(errorOf(renameTemporaries(symbols, one)), 0);
    ASSERT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, one)), 0);
    EXPECT_EQ(shape(one), "Q(g1({y}),y)");

    symbols.tempNameCache.clear();
    FormulaTree none = logic.parse("$ x g P x");
    ASSERT_EQ(errorOf(renameTemporaries(symbols, none)), 0);
    ASSERT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, none)), 0);
    EXPECT_EQ(shape(none), "P(g2)");
    EXPECT_EQ(logic.entry("g2").arity, 0);

    // A temporary function whose arity the parser fixed at 0 is a constant.
    FormulaTree constant = logic.parse("$ x g Q(x, y)");
    ASSERT_EQ(errorOf(evaluateLocalSubstitutions(logic.fc, constant)), 0);
    EXPECT_EQ(shape(constant), "Q(g,y)");
}

TEST(LocalSubst, AdmissibilityLooksPastAQuantifier) {
    ExampleLogic logic;
    FormulaTree x = logic.term("x");
    FormulaTree s = logic.term("f(z)");
    WorkList freeInS = WorkList::start(logic.heap);
    collectFreeVariables(logic.heap, freeInS, s);
    LocalSubstitution sub{x, s, &freeInS};

    EXPECT_TRUE(substitutionAdmissible(logic.parse("∀ y P x & P x"), false, sub));
    EXPECT_FALSE(substitutionAdmissible(logic.parse("(∀ y P y) & ∀ z P x"), false, sub));
    EXPECT_FALSE(substitutionAdmissible(logic.parse("P x"), true, sub));
    // A bound x is not replaced, so it is never captured.
    EXPECT_TRUE(substitutionAdmissible(logic.parse("∀ z ∀ x P x"), false, sub));
}

}  // namespace
}  // namespace vtx::testing
