#include "formula/printer.h"

#include <gtest/gtest.h>

#include <functional>

#include "example_logic.h"
#include "formula/tree.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

std::string printed(ExampleLogic& logic, const TermNode* tree) {
    return internalToUtf8(formulaText(logic.fc.printer, tree));
}

struct PrintCase {
    const char* text;     // parsed first
    const char* printed;  // after compaction
};

void printsAndParsesBack(const PrintCase& c) {
    ExampleLogic logic;
    FormulaTree tree = logic.parse(c.text);
    ASSERT_NE(tree, nullptr) << logic.parseError();
    std::string text = printed(logic, tree);
    EXPECT_EQ(text, c.printed);
    EXPECT_TRUE(treesEqual(logic.parse(text), tree)) << text;
}

TEST(PrintTable, PrintsAndParsesBack) {
    const PrintCase cases[] = {
        PrintCase{"P x & P y", "P(x) & P(y) "},
        PrintCase{"P x ⊃ P y & P x", "P(x) ⊃ P(y) & P(x) "},
        PrintCase{"(P x & P y) ⊃ P x", "(P(x) & P(y)) ⊃ P(x) "},
        PrintCase{"(P x ⊃ P y) & P x", "(P(x) ⊃ P(y)) & P(x) "},
        PrintCase{"P f(x, y)", "P(f(x,y))"},
        PrintCase{"∀ x P x", "∀ x P(x)"},
        PrintCase{"∀ x (P x & P y)", "∀ x (P(x) & P(y))"},
        PrintCase{"¬ ¬ P x", "¬ ¬ P(x) "},
        PrintCase{"¬ (P x & P y)", "¬ (P(x) & P(y)) "},
        PrintCase{"Q(x, f(y, z))", "Q(x,f(y,z))"},
        PrintCase{"P x & (P y & P z)", "P(x) & (P(y) & P(z)) "},
    };
    test::forEachCase(cases, &PrintCase::text, printsAndParsesBack);
}

TEST(Printer, UserBracketsSurviveButNotOnTheRoot) {
    ExampleLogic logic;
    EXPECT_EQ(printed(logic, logic.parse("(P x)")), "P(x)");
    EXPECT_EQ(printed(logic, logic.parse("(P x) & P y")), "(P(x)) & P(y) ");
}

TEST(Printer, ArgumentsBeforeTheName) {
    ExampleLogic logic;
    logic.declare("R", NameKind::Predicate, 2, 0, 40);
    logic.cls('R', NameKind::Predicate);
    logic.current() = logic.fc.symbols.names.logicNameCount;
    FormulaTree tree = logic.parse("(x, y) R");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(printed(logic, tree), "(x,y)R");
}

TEST(Printer, QuantifierWithSeveralVariables) {
    ExampleLogic logic;
    // The variables print without the brackets the parser needs around them.
    EXPECT_EQ(printed(logic, logic.parse("∃ (x, y) Q(x, y)")), "∃ x,y Q(x,y)");
}

TEST(Printer, ListOfARuleWithTurnstile) {
    ExampleLogic logic;
    FormulaTree a = logic.parse("P x");
    FormulaTree b = logic.parse("P y");
    FormulaTree turnstile = logic.parse("⊢");
    FormulaTree c = logic.parse("P x & P y");
    a->next = b;
    b->next = turnstile;
    turnstile->next = c;
    Printer& p = logic.fc.printer;
    p.clear();
    p.printList(a);
    EXPECT_EQ(internalToUtf8(p.text()), "P(x);P(y) ⊢  P(x) & P(y)  ");
    p.compact();
    EXPECT_EQ(internalToUtf8(p.text()), "P(x);P(y) ⊢ P(x) & P(y) ");
}

TEST(Printer, AliasView) {
    ExampleLogic logic;
    logic.entry("P").alias = 1;
    Printer& p = logic.fc.printer;
    p.aliasText = [](int n) { return n == 1 ? std::string_view("Pred") : std::string_view(); };
    FormulaTree tree = logic.parse("P x & P y");
    EXPECT_EQ(printed(logic, tree), "P(x) & P(y) ");
    logic.fc.switches.aliasView = true;
    EXPECT_EQ(printed(logic, tree), "Pred(x) & Pred(y) ");
}

TEST(Printer, MarkedPositionFollowsCompaction) {
    ExampleLogic logic;
    Printer& p = logic.fc.printer;
    p.aliasText = [](int) { return std::string_view("  (  "); };
    logic.entry("Q").alias = 1;
    logic.fc.switches.aliasView = true;
    for (const char* text : {"P x ⊃ P y & P x", "(P x & P y) ⊃ ¬ (P x & (P y))", "Q(x,y) & ((P x))"}) {
        FormulaTree tree = logic.parse(text);
        ASSERT_NE(tree, nullptr) << text;
        // Mark the last P of the formula (last in pre-order is last in the text here).
        const TermNode* last = nullptr;
        std::function<void(const TermNode*)> visit = [&](const TermNode* n) {
            if (n->name == &logic.entry("P")) last = n;
            for (const TermNode* c = n->child; c; c = c->next) visit(c);
        };
        visit(tree);
        ASSERT_NE(last, nullptr);
        p.clear();
        p.printTree(nullptr, tree, last);
        p.compact();
        std::size_t expected = p.text().rfind("P(") + 1;
        EXPECT_EQ(p.markedPosition(), int(expected)) << text << " → " << p.text();
    }
}

TEST(Printer, CompactRules) {
    // Aliases with blanks let the printer produce every kind of blank run.
    ExampleLogic logic;
    Printer& p = logic.fc.printer;
    logic.fc.switches.aliasView = true;
    logic.entry("P").alias = 1;
    p.aliasText = [](int) { return std::string_view("p  ( a   ) )  b "); };
    p.clear();
    p.printTree(nullptr, logic.parse("P x"));
    EXPECT_EQ(p.text(), "p  ( a   ) )  b (x)");
    p.compact();
    EXPECT_EQ(p.text(), "p (a)) b (x)");
}

TEST(Printer, OutputIsCutAt255Bytes) {
    ExampleLogic logic;
    std::string text = "P x";
    for (int i = 0; i < 40; ++i) text += " & P y";
    FormulaTree tree = logic.parse(text);
    ASSERT_NE(tree, nullptr);
    Printer& p = logic.fc.printer;
    p.clear();
    p.printTree(nullptr, tree);
    EXPECT_EQ(p.text().size(), 255u);
}

}  // namespace
}  // namespace vtx::testing
