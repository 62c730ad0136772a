/*
 * Compiles rule texts into slots of a rule table and compares the kind, premises, groups and
 * printed form of the result with what is expected. The table of cases goes through one checker,
 * which builds a new fixture for each case, so that no case sees the names or rules of another.
 * The fixture adds a rule table to an example logic, whose formula context serves both compiling
 * and printing. The remaining tests look at what a refused rule leaves behind, at single slots and
 * at a heap that is too small.
 */
#include "logic/rules.h"

#include <gtest/gtest.h>

#include "formula/example_logic.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

struct RuleFixture : ExampleLogic {
    RuleTable table;

    explicit RuleFixture(std::size_t heapCapacity = Heap::kDefaultCapacity) : ExampleLogic(heapCapacity) {}

    // The compiled rule in slot 0, or null; `error` is the failure's code.
    InferenceRule* compile(std::string_view utf8, int* error = nullptr) {
        // compileRule returns a diagnostic on failure and nothing on success, so a filled
        // `failure` means there is no rule to hand out.
        std::optional<Diagnostic> failure = compileRule(fc, table, 0, T(utf8));
        if (error) *error = failure ? failure->code : 0;
        return failure ? nullptr : table[0];
    }

    std::string rendered(const InferenceRule* rule) {
        // The printer belongs to the shared context and keeps its text; without clearing, a second
        // rendering would follow the first.
        fc.printer.clear();
        renderRule(fc.printer, rule);
        fc.printer.compact();
        return internalToUtf8(fc.printer.text());
    }

    // Walks the children of the list node and joins their shapes with single blanks; a null list
    // gives an empty text.
    static std::string list(const FormulaList l) {
        std::string s;
        for (const TermNode* e = l ? l->child : nullptr; e; e = e->next) s += (s.empty() ? "" : " ") + shape(e);
        return s;
    }
};

// With a nonzero `error` the fields after it are not looked at, so failing cases fill them with
// Forward, zeros and empty texts.
struct RuleCase {
    const char* text;
    int error;                // 0: compiles
    RuleKind kind;
    const char* premises;     // shapes, space separated
    int groups;
    std::uint8_t alternatives;
    const char* rendered;
};

void compilesAndRenders(const RuleCase& c) {
    RuleFixture f;
    // Neither success nor an expected code, so the comparison also shows that compile() has set
    // it.
    int error = -1;
    InferenceRule* rule = f.compile(c.text, &error);
    EXPECT_EQ(error, c.error);
    if (c.error) {
        EXPECT_EQ(rule, nullptr);
        EXPECT_EQ(f.table[0], nullptr);
        return;
    }
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->kind, c.kind);
    EXPECT_EQ(RuleFixture::list(rule->premiseSide), c.premises);
    EXPECT_EQ(rule->groupCount(), c.groups);
    EXPECT_EQ(rule->alternatives, c.alternatives);
    EXPECT_EQ(f.rendered(rule), c.rendered);
}

using K = RuleKind;
TEST(RuleTableCases, CompileAndRender) {
    // Some results differ from the text on purpose. Empty parts between semicolons vanish, so " A
    // ; ;B; ⇒ A;  " has the premises A and B and one group. Of the five groups in "A ⇒ A/B/A/B/A"
    // the first four are kept without an error. A backward rule prints the ⊢ that its groups left
    // out, as in "⊢ A / ⊢ B".
    const RuleCase cases[] = {
        RuleCase{"A; A ⊃ B ⇒ B", 0, K::Forward, "A ⊃(A,B)", 1, 0, "A; A ⊃ B ⇒ B "},
        RuleCase{"⊢ A ⊃ B ⇒ A ⊢ B", 0, K::Backward, "⊢ ⊃(A,B)", 1, 0, "⊢ A ⊃ B ⇒ A ⊢ B "},
        RuleCase{"A ⊃ B ⊢ B ⇒ A ⊢ B / ⊢ A", 0, K::Backward, "⊃(A,B) ⊢ B", 2, 0, "A ⊃ B ⊢ B ⇒ A ⊢ B / ⊢ A "},
        RuleCase{"⊢ A & B ⇒ A / B", 0, K::Backward, "⊢ &(A,B)", 2, 0, "⊢ A & B ⇒ ⊢ A / ⊢ B "},
        RuleCase{"⊢ A ⇒ A; B", err::ConclusionLast, K::Forward, "", 0, 0, ""},
        RuleCase{"⊢ A ⇒ A ⊢", err::ConclusionLast, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⊢ B; A ⇒ B", err::ConclusionLast, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⊢ ⇒ B", err::ConclusionLast, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⇒ B / A | B", err::IncompatibleSubderivations, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⇒ B | A | B", 0, K::Forward, "A", 3, 1, "A ⇒ B | A | B "},
        RuleCase{"A B", err::NotARule, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⇒", 0, K::Forward, "A", 0, 0, "A ⇒ "},
        RuleCase{"⊢ A ⇒", 0, K::Backward, "⊢ A", 0, 0, "⊢ A ⇒ "},
        RuleCase{"A ⇒ / B", err::OneGlobalSubst, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⇒ H; B", 0, K::GlobalSubstitutionRule, "A", 1, 0, "A ⇒ H;B "},
        RuleCase{"A ⇒ B / H", err::OneGlobalSubst, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⇒ H / B", err::OneGlobalSubst, K::Forward, "", 0, 0, ""},
        RuleCase{" A ; ;B; ⇒ A;  ", 0, K::Forward, "A B", 1, 0, "A;B ⇒ A "},
        RuleCase{"A ⇒ A/B/A/B/A", 0, K::Forward, "A", 4, 0, "A ⇒ A / B / A / B "},
        RuleCase{"P w ⇒ A", err::NameKindUnknown, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⇒ P x ⊃", err::WrongArguments, K::Forward, "", 0, 0, ""},
        RuleCase{"A ⇒ t", err::WrongKind, K::Forward, "", 0, 0, ""},
    };
    test::forEachCase(cases, &RuleCase::text, compilesAndRenders);
}

TEST(Rules, FailedRuleLeavesNoNamesAndNoMemory) {
    RuleFixture f;
    NameTable& t = f.fc.symbols.names;
    const std::uint16_t before = t.ruleNameCount;
    const std::size_t used = f.heap.used();
    // Both names stand before the stray ⊃ that makes the rule fail, so the name count and the heap
    // must return to where they were.
    EXPECT_EQ(f.compile("P x55 ⇒ P x66 ⊃"), nullptr);
    EXPECT_EQ(t.ruleNameCount, before);
    EXPECT_EQ(f.heap.used(), used);
    ASSERT_NE(f.compile("P x55 ⇒ P x66"), nullptr);
    // The same text without the ⊃ adds exactly two names, which shows that the failed one had new
    // names to take back.
    EXPECT_EQ(t.ruleNameCount, before + 2);
}

TEST(Rules, SlotsAndEmptyRendering) {
    RuleFixture f;
    EXPECT_FALSE(compileRule(f.fc, f.table, 7, T("A ⇒ A")));
    EXPECT_NE(f.table[7], nullptr);
    EXPECT_EQ(f.table[49], nullptr);
    // Here a diagnostic is expected: slot 49 reads as null but takes no rule, though the same text
    // has just compiled into slot 7.
    EXPECT_TRUE(compileRule(f.fc, f.table, 49, T("A ⇒ A")));
    EXPECT_EQ(f.rendered(f.table[3]), "");
}

TEST(Rules, LowMemoryRefusesTheRule) {
    // The whole heap is one short of the low-water mark, so even the smallest valid rule is
    // refused.
    RuleFixture f(Heap::kLowWater - 1);
    int error = 0;
    EXPECT_EQ(f.compile("A ⇒ A", &error), nullptr);
    EXPECT_EQ(error, err::OutOfMemory);
}

}  // namespace
}  // namespace vtx::testing
