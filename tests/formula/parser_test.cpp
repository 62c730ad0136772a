#include "formula/parser.h"

#include <gtest/gtest.h>

#include "example_logic.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

struct ParseCase {
    const char* text;
    const char* shape;  // expected tree, or "-" for none
    int error;
};

void givesTreeOrError(const ParseCase& c) {
    ExampleLogic logic;
    FormulaTree tree = logic.parse(c.text);
    EXPECT_EQ(shape(tree), c.shape) << c.text;
    EXPECT_EQ(logic.parseError(), c.error) << c.text;
}

TEST(ParseTable, GivesTreeOrError) {
    const ParseCase cases[] = {
        ParseCase{"P x & P y", "&(P(x),P(y))", 0},
        ParseCase{"P x ⊃ P y & P x", "&(⊃(P(x),P(y)),P(x))", 0},
        ParseCase{"P x & P y & P x", "&(P(x),&(P(y),P(x)))", 0},
        ParseCase{"(P x)", "{P(x)}", 0},
        ParseCase{"((P x))", "{P(x)}", 0},
        ParseCase{"P(x)", "P({x})", 0},
        ParseCase{"(P x & P y) ⊃ P x", "⊃({&(P(x),P(y))},P(x))", 0},
        ParseCase{"¬ P x & ¬ ¬ P y", "&(¬(P(x)),¬(¬(P(y))))", 0},
        ParseCase{"Q(x, y)", "Q(x,y)", 0},
        ParseCase{"Q x y", "-", err::WrongArguments},
        ParseCase{"∀ x P x", "∀(x!,P(x!))", 0},
        ParseCase{"∀ x P y & P x", "∀(x!,&(P(y),P(x!)))", 0},
        ParseCase{"(∀ x P y) & P x", "&({∀(x!,P(y))},P(x))", 0},
        ParseCase{"∀ x (P x & P y)", "∀(x!,{&(P(x!),P(y))})", 0},
        ParseCase{"∃ (x, y) Q(x, z)", "∃(x!,y!,Q(x!,z))", 0},
        ParseCase{"∃ x P x", "-", err::WrongArguments},
        ParseCase{"∃ (x) P x", "∃({x!},P(x!))", 0},
        ParseCase{"P f(x, y)", "P(f(x,y))", 0},
        ParseCase{"f x", "-", err::WrongKind},
        ParseCase{")", "-", err::ExtraRightBracket},
        ParseCase{"(P x", "-", err::WrongKind},
        ParseCase{"P (x y)", "-", err::WrongArguments},
        ParseCase{"P x1234", "P(x1234)", 0},
        ParseCase{"P x12345", "-", err::NameTooLong},
        ParseCase{"P w", "-", err::NameKindUnknown},
        ParseCase{"P x P y", "-", err::WrongKind},
        ParseCase{"x", "-", err::WrongKind},
        ParseCase{"P x ⊃ ¬ P y", "⊃(P(x),¬(P(y)))", 0},
        ParseCase{"P x ⊃ ∀ x P x", "⊃(P(x),∀(x!,P(x!)))", 0},
        ParseCase{"(", "-", err::WrongKind},
        ParseCase{"A ⊃ B", "⊃(A,B)", 0},
        ParseCase{"P T1 & P g(x)", "&(P(T1),P(g({x})))", 0},
        ParseCase{"$ x y P x", "$(x,y,P(x))", 0},
        ParseCase{"$ x y f(x)", "-", err::WrongKind},
        ParseCase{"$ A B P x", "$(A,B,P(x))", 0},
        // Taken by a tighter operator before its turn, a local substitution
        // must turn out what that operator wants: a term here.
        ParseCase{"P $ x y f(x)", "P($(x,y,f({x})))", 0},
        ParseCase{"P $ x y P x", "-", err::WrongArguments},
        ParseCase{"P f $ f(x) y ¬ P x", "-", err::WrongArguments},
        // A connective or quantifier the name table lacks comes only from
        // a rule text (it would not read back from a derivation line).
        ParseCase{"P x & ¬7", "-", err::NameKindUnknown},
        ParseCase{"∀3 x P x", "-", err::NameKindUnknown},
        ParseCase{"", "-", 0},
        ParseCase{" , ,, ", "-", 0},
    };
    test::forEachCase(cases, &ParseCase::text, givesTreeOrError);
}

TEST(Parser, OnlyARuleTextBringsInNewConnectivesAndQuantifiers) {
    ExampleLogic logic;
    NameTable& names = logic.fc.symbols.names;
    Result<FormulaTree> inRule =
        parseFormula(logic.fc, T("¬7 (P x, P y)"), names.ruleNameCount, true, SyntacticCategory::Formula);
    EXPECT_NE(inRule.value, nullptr);
    EXPECT_EQ(errorOf(inRule.error), 0);
    // Once the rules have it, a line may use it.
    names.currentNameCount = std::max(names.currentNameCount, names.ruleNameCount);
    EXPECT_NE(logic.parse("¬7 (P x, P y)"), nullptr);
    EXPECT_EQ(logic.parseError(), 0);
}

TEST(Parser, TermCategoryAndHoles) {
    ExampleLogic logic;
    EXPECT_EQ(shape(logic.parse("f(x, y)", SyntacticCategory::Term)), "f(x,y)");
    EXPECT_EQ(logic.parseError(), 0);
    EXPECT_EQ(logic.parse("P x", SyntacticCategory::Term), nullptr);
    EXPECT_EQ(logic.parseError(), err::WrongKind);
    EXPECT_EQ(shape(logic.parse("$ x y f(x, x)", SyntacticCategory::Term)), "$(x,y,f(x,x))");
    EXPECT_EQ(shape(logic.parse("H", SyntacticCategory::FormulaOrHole)), "H");
    EXPECT_EQ(logic.parse("H", SyntacticCategory::Formula), nullptr);
    EXPECT_EQ(logic.parseError(), err::WrongKind);
}

TEST(Parser, TemporariesRefusedWhereNotAllowed) {
    for (const char* text : {"P T1", "A", "P t", "P g(x)", "$ x y P x", "H"}) {
        ExampleLogic logic;
        EXPECT_EQ(logic.parse(text, SyntacticCategory::FormulaOrHole, false), nullptr) << text;
        EXPECT_EQ(logic.parseError(), err::TemporaryName) << text;
    }
}

TEST(Parser, FirstUseFixesArity) {
    ExampleLogic logic;
    ASSERT_NE(logic.parse("P f(x, y)"), nullptr);
    EXPECT_EQ(logic.entry("f").arity, 2);
    EXPECT_EQ(logic.entry("f").rightArity, 2);
    EXPECT_EQ(logic.parse("P f(x)"), nullptr);
    EXPECT_EQ(logic.parseError(), err::WrongArguments);
}

TEST(Parser, UnfixedConstantBecomesNullary) {
    ExampleLogic logic;
    EXPECT_EQ(logic.parse("P f x"), nullptr);
    EXPECT_EQ(logic.parseError(), err::WrongKind);
    EXPECT_EQ(logic.entry("f").arity, 0);  // kept although the parse failed
    EXPECT_EQ(shape(logic.parse("P (f)")), "P({f})");
}

TEST(Parser, KindClashWithDeclaredName) {
    ExampleLogic logic;
    logic.declare("x9", NameKind::Function, 0, 0, 50);
    logic.current() = logic.fc.symbols.names.logicNameCount;
    EXPECT_EQ(logic.parse("P x9"), nullptr);
    EXPECT_EQ(logic.parseError(), err::WrongKind);
}

TEST(Parser, FailedParseRestoresCountersAndHeap) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    st.tempVarCounter = 7;
    st.tempFunctionCounter = 3;
    const std::uint16_t before = logic.current();
    const std::size_t used = logic.heap.used();
    EXPECT_EQ(logic.parse("P z & P x7 & P f(x8, x9) w"), nullptr);
    EXPECT_EQ(logic.parseError(), err::NameKindUnknown);
    EXPECT_EQ(logic.current(), before);
    EXPECT_EQ(logic.heap.used(), used);
    EXPECT_EQ(st.tempVarCounter, 7);
    EXPECT_EQ(st.tempFunctionCounter, 3);
}

TEST(Parser, NewNamesGoIntoTheGivenRegion) {
    ExampleLogic logic;
    NameTable& t = logic.fc.symbols.names;
    std::uint16_t rules = t.ruleNameCount;
    FormulaTree tree = parseFormula(logic.fc, T("P x5"), rules, true, SyntacticCategory::Formula).value;
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(rules, t.ruleNameCount + 1);
    EXPECT_EQ(t.currentNameCount, t.ruleNameCount);
}

TEST(Parser, TurnstileIsAFreshCopyWhateverItsClass) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    FormulaTree a = logic.parse("⊢");
    FormulaTree b = logic.parse("⊢");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, &st.turnstileNode);
    EXPECT_EQ(a->name, &st.turnstileName);
    EXPECT_EQ(logic.parseError(), 0);
    EXPECT_EQ(logic.parse("⊢ P x"), nullptr);  // only the lone symbol is the turnstile
    EXPECT_EQ(logic.parseError(), err::NameKindUnknown);
}

TEST(Parser, LowMemoryIsReportedAndTheParseGoesOn) {
    ExampleLogic logic(Heap::kLowWater + 256);
    FormulaTree tree = logic.parse("P x & P y & P x & P y & P x & P y & P x & P y & P x & P y");
    EXPECT_EQ(shape(tree).substr(0, 8), "&(P(x),&");
    EXPECT_EQ(logic.parseError(), 0);
    ASSERT_FALSE(logic.reported.empty());
    EXPECT_EQ(logic.reported.front(), err::OutOfMemory);
}

TEST(Parser, MoreThanTwentyArgumentsIsError10) {
    ExampleLogic logic;
    std::string many = "P f(";
    for (int i = 0; i < 21; ++i) many += "x" + std::to_string(i) + " ";
    many += ")";
    EXPECT_EQ(logic.parse(many), nullptr);
    EXPECT_EQ(logic.parseError(), err::ExtraArguments);
}

TEST(Parser, FullNameTableIsError5) {
    ExampleLogic logic;
    logic.current() = kNameCapacity;
    EXPECT_EQ(logic.parse("P x77"), nullptr);
    EXPECT_EQ(logic.parseError(), err::TooManyNames);
    EXPECT_EQ(logic.parseFault->offset, 2u) << "at the name that found no room";
    EXPECT_EQ(logic.current(), kNameCapacity);
}

}  // namespace
}  // namespace vtx::testing
