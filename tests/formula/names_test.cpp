#include "formula/names.h"

#include <gtest/gtest.h>

#include "example_logic.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx::testing {
namespace {

TEST(NameTable, StartsWithTheTwoBrackets) {
    SymbolTable st;
    EXPECT_EQ(st.names[1].text.view(), "(");
    EXPECT_EQ(st.names[1].kind, NameKind::LeftBracket);
    EXPECT_EQ(st.names[2].text.view(), ")");
    EXPECT_EQ(st.names[2].kind, NameKind::RightBracket);
    EXPECT_EQ(st.names.currentNameCount, 2);
    EXPECT_EQ(st.charClass[std::uint8_t('a')], NameKind::NoMeaning);
    EXPECT_EQ(st.defaultPriority[std::size_t(NameKind::IndivVar)], 60);
    EXPECT_EQ(st.defaultPriority[std::size_t(NameKind::MetaFormula)], 40);
}

TEST(NameTable, LookupFindsOrAdds) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    std::uint16_t& n = logic.current();
    const std::uint16_t start = n;

    int x1 = st.lookupName("x1", NameKind::IndivVar, n).value;
    EXPECT_EQ(x1, start + 1);
    EXPECT_EQ(st.names[x1].arity, kArityUnfixed);
    EXPECT_EQ(st.names[x1].priority, 60);
    // Same text, another kind: the existing entry; the clash is the parser's.
    EXPECT_EQ(st.lookupName("x1", NameKind::Function, n).value, x1);
    EXPECT_EQ(st.names.lastFoundName, x1);
    // Only the first five bytes count.
    int cut = st.lookupName("x12345", NameKind::IndivVar, n).value;
    EXPECT_EQ(st.names[cut].text.view(), "x1234");
    EXPECT_EQ(st.lookupName("x1234567", NameKind::IndivVar, n).value, cut);

    // A region that ends before the entry gets one of its own.
    std::uint16_t shorter = start;
    EXPECT_EQ(st.lookupName("x1", NameKind::IndivVar, shorter).value, start + 1);
    EXPECT_EQ(shorter, start + 1);
}

TEST(NameTable, FullRegionIsError5AndChangesNothing) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    std::uint16_t full = kNameCapacity;
    NameEntry last = st.names[kNameCapacity];
    Result<int> refused = st.lookupName("zz", NameKind::IndivVar, full);
    EXPECT_EQ(refused.value, 0);
    EXPECT_EQ(errorOf(refused.error), err::TooManyNames);
    EXPECT_EQ(full, kNameCapacity);
    EXPECT_EQ(st.names[kNameCapacity].text, last.text);
    // A name the full region has is still found.
    Result<int> found = st.lookupName("P", NameKind::Predicate, full);
    EXPECT_NE(found.value, 0);
    EXPECT_EQ(errorOf(found.error), 0);
}

TEST(NameTable, WithdrawnNameIsNeverFoundAgain) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    std::uint16_t& n = logic.current();
    int first = st.lookupName("T3", NameKind::TempVar, n).value;
    st.withdrawName("T3");
    EXPECT_EQ(st.names[first].withdrawn, 1);
    int second = st.lookupName("T3", NameKind::TempVar, n).value;
    EXPECT_NE(second, first);
    EXPECT_EQ(st.lookupName("T3", NameKind::TempVar, n).value, second);
}

TEST(NameTable, NextNameOfKind) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    const int top = logic.current();
    int amp = st.nextNameOfKind(NameKind::Connective, 0, top);
    EXPECT_EQ(st.names[amp].text.view(), "&");
    int implies = st.nextNameOfKind(NameKind::Connective, amp, top);
    EXPECT_EQ(st.names[implies].text.view(), T("⊃"));
    EXPECT_EQ(st.nextNameOfKind(NameKind::MetaTerm, 5, top), 5);
    st.names[implies].withdrawn = 1;
    EXPECT_EQ(st.names[st.nextNameOfKind(NameKind::Connective, amp, top)].text.view(), T("¬"));
}

TEST(NameTable, CategoriesOfNodes) {
    ExampleLogic logic;
    using C = SyntacticCategory;
    // No node: everything but FormulaOrTerm accepts it.
    for (C c : {C::FormulaOrHole, C::Formula, C::Term, C::IndivOrTempVar, C::IndivVarOnly, C::TempVarOrFunction,
                C::Hole})
        EXPECT_TRUE(isOfCategory(c, nullptr)) << int(c);
    EXPECT_FALSE(isOfCategory(C::FormulaOrTerm, nullptr));

    struct Row {
        const char* text;
        C category;
        std::array<bool, 8> accepted;  // by category 0..7
    };
    const Row rows[] = {
        {"P x", C::Formula, {true, true, true, false, false, false, false, false}},
        {"A", C::Formula, {true, true, true, false, false, false, false, false}},
        {"H", C::FormulaOrHole, {false, true, false, false, false, false, false, true}},
        {"x", C::Term, {true, false, false, true, true, true, false, false}},
        {"T1", C::Term, {true, false, false, true, true, false, true, false}},
        {"g(x)", C::Term, {true, false, false, true, false, false, true, false}},
        {"t", C::Term, {true, false, false, true, false, false, false, false}},
        {"$ x y P x", C::Formula, {true, true, true, false, false, false, false, false}},
        {"$ x y f(x, y)", C::Term, {true, false, false, true, false, false, false, false}},
    };
    test::forEachCase(rows, &Row::text, [&](const Row& row) {
        FormulaTree tree = logic.parse(row.text, row.category);
        ASSERT_NE(tree, nullptr) << row.text;
        for (int c = 0; c < 8; ++c) EXPECT_EQ(isOfCategory(C(c), tree), row.accepted[c]) << row.text << " " << c;
    });
}

TEST(NameTable, PromptWordsFillSeventeenColumns) {
    for (int c = 0; c < 8; ++c) EXPECT_EQ(categoryPromptWord(SyntacticCategory(c)).size(), 17u) << c;
    EXPECT_EQ(categoryPromptWord(SyntacticCategory::Formula).substr(0, 7), "формулу"_cp866);
    EXPECT_EQ(categoryLabel(SyntacticCategory::IndivVarOnly), "INDIV VARIABLE");
}

TEST(NameTable, KindKeysInBothForms) {
    EXPECT_EQ(nameKindFromKey("INDIV. VAR."), NameKind::IndivVar);
    EXPECT_EQ(nameKindFromKey("INDIV VAR   "), NameKind::IndivVar);
    EXPECT_EQ(nameKindFromKey("SCOLEM FUNCTION"), NameKind::TempFunction);
    EXPECT_EQ(nameKindFromKey("LOGICAL CONNECTIVE"), NameKind::Connective);
    EXPECT_EQ(nameKindFromKey("METAFORMULA"), NameKind::MetaFormula);
    EXPECT_EQ(nameKindFromKey("predicate"), std::nullopt);
    EXPECT_EQ(nameKindFromKey(" PREDICATE"), std::nullopt);
}

TEST(TempNames, FreshNamesAndTheirCache) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    std::uint16_t& n = logic.current();
    NameEntry& t = st.names[st.lookupName("T", NameKind::TempVar, n).value];
    NameEntry& t2 = st.names[st.lookupName("T2", NameKind::TempVar, n).value];
    NameEntry& g = st.names[st.lookupName("g", NameKind::TempFunction, n).value];
    NameEntry& g1 = st.names[st.lookupName("g1", NameKind::TempFunction, n).value];

    NameEntry* a = st.makeTempName(t).value;
    EXPECT_EQ(a->text.view(), "T1");
    EXPECT_EQ(a->kind, NameKind::TempVar);
    EXPECT_EQ(a->priority, 9);
    EXPECT_EQ(a->arity, 0);
    EXPECT_EQ(st.makeTempName(t).value, a);  // same name within one application
    // "T2" names the temporary itself: the counter passes over that text.
    EXPECT_EQ(st.makeTempName(t2).value->text.view(), "T3");
    EXPECT_EQ(st.makeTempName(g).value->arity, kArityUnfixed);  // the bare letter: arity left open
    EXPECT_EQ(st.makeTempName(g1).value->arity, 0);

    st.tempNameCache.clear();
    EXPECT_NE(st.makeTempName(t).value, a);
    for (int i = 0; i < 7; ++i) {
        st.tempNameCache.clear();
        st.makeTempName(t);
    }
    st.tempNameCache.clear();
    EXPECT_EQ(st.makeTempName(t).value->text.view(), "T12");
    st.tempVarCounter = 12344;
    st.tempNameCache.clear();
    EXPECT_EQ(st.makeTempName(t).value->text.view(), "T2345");
    st.tempVarCounter = 9999;
    st.tempNameCache.clear();
    EXPECT_EQ(st.makeTempName(t).value->text.view(), "T0");

    st.resetCurrentNames(st.names.axiomNameCount);
    EXPECT_EQ(st.tempVarCounter, 0);
    EXPECT_TRUE(st.tempNameCache.empty());
}

TEST(TempNames, SymbolLetterKeepsItsPrefix) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    st.tempVarLetter = 0x93;  // Γ
    st.tempVarLetterIsSymbol = true;
    NameEntry& t = st.names[st.lookupName("T", NameKind::TempVar, logic.current()).value];
    EXPECT_EQ(st.makeTempName(t).value->text.view(), "\xFF\x93" "1");
}

TEST(TempNames, FullTableIsError5) {
    ExampleLogic logic;
    SymbolTable& st = logic.fc.symbols;
    NameEntry& t = st.names[st.lookupName("T", NameKind::TempVar, logic.current()).value];
    logic.current() = kNameCapacity;
    Result<NameEntry*> refused = st.makeTempName(t);
    EXPECT_EQ(refused.value, nullptr);
    EXPECT_EQ(errorOf(refused.error), err::TooManyNames);
}

}  // namespace
}  // namespace vtx::testing
