// Properties of the parser over many generated texts: what it parses prints
// back to the same tree, and no byte string at all crashes it or leaves the
// table, the counters or the heap changed by a failed parse.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "example_logic.h"
#include "formula/tree.h"

namespace vtx::testing {
namespace {

// Builds random texts from a fixed seed, using only names the example logic accepts. P gets one
// argument, Q and f two, so the arity that a first use fixes suits every later text.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : rng_(seed) {}

    // At depth 0 or below only the three forms without a formula inside can be chosen, which ends
    // the recursion. Above that there are nine equal chances: two each for & and ⊃, one for each
    // other form.
    std::string formula(int depth) {
        int choice = depth <= 0 ? pick(3) : pick(9);
        switch (choice) {
            case 0: return "P " + term(depth - 1);
            case 1: return "Q(" + term(depth - 1) + ", " + term(depth - 1) + ")";
            case 2: return pick(2) ? "A" : "B";
            case 3: return "¬ " + operand(depth - 1);
            case 4:
            case 5: return operand(depth - 1) + " & " + operand(depth - 1);
            case 6:
            case 7: return operand(depth - 1) + " ⊃ " + operand(depth - 1);
            default: return "∀ " + variable() + " " + operand(depth - 1);
        }
    }

private:
    // Compound operands are bracketed often but not always, so that both the
    // priorities and the user's brackets are exercised.
    std::string operand(int depth) {
        // Two operands in three are bracketed. The bare third lets priorities regroup the text, so
        // the tree parsed may differ from the nesting generated here.
        std::string f = formula(depth);
        return pick(3) ? "(" + f + ")" : f;
    }
    // The depth may arrive as -1 from formula(0), hence the test for 0 or less. Otherwise one term
    // in three is an application of f.
    std::string term(int depth) {
        if (depth <= 0 || pick(3)) return variable();
        return "f(" + term(depth - 1) + ", " + term(depth - 1) + ")";
    }
    // Quantifiers draw from the same six names as terms, so bound and free uses of one name meet
    // in a text.
    std::string variable() {
        static const char* names[] = {"x", "y", "z", "x1", "y22", "z333"};
        return names[pick(6)];
    }
    // Gives 0 to n - 1, so n must be at least 1. The standard does not fix how the distribution
    // uses the generator, so one seed may give other texts with another library, and exact counts
    // cannot be expected.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::mt19937 rng_;
};

TEST(ParserProperties, PrintedFormulasParseBackToTheSameTree) {
    ExampleLogic logic;
    FormulaGenerator gen(20261222);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = gen.formula(1 + i % 5);
        // Taken before the first parse so that the release at the end of the pass frees both trees
        // together.
        Heap::Mark mark = logic.heap.mark();
        FormulaTree first = logic.parse(text);
        if (!first) {
            // Only priorities can refuse a generated text (an operand of lower
            // priority left unbracketed on the right of a binary connective).
            EXPECT_EQ(logic.parseError(), err::WrongArguments) << text;
            continue;
        }
        ++parsed;
        std::string printed = formulaText(logic.fc.printer, first);
        // The printer's output is already in the internal encoding, so it goes straight to
        // parseFormula; logic.parse is for UTF-8 text.
        FormulaTree second = parseFormula(logic.fc, printed, logic.current(), true, SyntacticCategory::Formula).value;
        ASSERT_TRUE(treesEqual(first, second)) << text << "\n printed: " << internalToUtf8(printed);
        EXPECT_EQ(formulaText(logic.fc.printer, second), printed);
        logic.heap.release(mark);
    }
    // Without a lower bound the test would also pass if the parser refused every text.
    EXPECT_GT(parsed, 2000);
}

// Siblings are followed by the loop and children by recursion, so one call clears the whole tree.
void forgetBrackets(TermNode* n) {
    for (; n; n = n->next) {
        n->bracketed = 0;
        forgetBrackets(n->child);
    }
}

// Trees built by substitution carry no brackets of the user's: the printer
// must put in every bracket the priorities need, and no more.
TEST(ParserProperties, TreesWithoutTheUsersBracketsPrintWithWhatThePrioritiesNeed) {
    ExampleLogic logic;
    FormulaGenerator gen(20261224);
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = gen.formula(1 + i % 5);
        Heap::Mark mark = logic.heap.mark();
        FormulaTree first = logic.parse(text);
        // Skipping the release is harmless, because a failed parse has already given its heap
        // back.
        if (!first) continue;
        forgetBrackets(first);
        std::string printed = formulaText(logic.fc.printer, first);
        FormulaTree second = parseFormula(logic.fc, printed, logic.current(), true, SyntacticCategory::Formula).value;
        // The second tree carries flags for the brackets the printer added while the first has
        // none, so this comparison must not look at them.
        ASSERT_TRUE(treesEqual(first, second)) << text << "\n printed: " << internalToUtf8(printed);
        // Cleared again so that the next print depends on priorities alone; otherwise the brackets
        // just read would count as the user's, and surplus ones could go unnoticed.
        forgetBrackets(second);
        EXPECT_EQ(formulaText(logic.fc.printer, second), printed);
        ++checked;
        logic.heap.release(mark);
    }
    EXPECT_GT(checked, 2000);
}

void expectWellFormed(const TermNode* n, int depth = 0) {
    // Depth grows with children only, so a long argument list does not use it up. A fatal
    // assertion needs a void function and leaves only the current call, not the test.
    ASSERT_LT(depth, 300);
    for (; n; n = n->next) {
        ASSERT_NE(n->name, nullptr);
        expectWellFormed(n->child, depth + 1);
    }
}

TEST(ParserProperties, AnyBytesGiveATreeOrAnErrorAndFailuresLeaveNoTrace) {
    const std::string alphabet = T("xyzPQf&⊃¬∀∃ATgH$() ,0123456789");
    std::mt19937 rng(7);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Error 8 is not in the set, so a parse that reports it fails the test.
    const std::set<int> parserErrors = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10};
    FormulaGenerator gen(99);
    int trees = 0;
    // Within a round 500 texts share one logic, so names and arities left by earlier texts affect
    // later ones; each round starts afresh.
    for (int round = 0; round < 40; ++round) {
        ExampleLogic logic;
        SymbolTable& st = logic.fc.symbols;
        for (int i = 0; i < 500; ++i) {
            std::string text;
            int length = below(2) ? below(40) : below(300);
            if (below(2)) {
                // A valid formula with a few bytes changed, inserted or removed.
                text = T(gen.formula(1 + below(5)));
                // Makes one to four edits. The check for an empty text must stay, since below(0)
                // would ask for a number in an empty range.
                for (int m = below(4); m >= 0 && !text.empty(); --m) {
                    std::size_t at = std::size_t(below(int(text.size())));
                    char c = below(2) ? alphabet[std::size_t(below(int(alphabet.size())))] : "()"[below(2)];
                    switch (below(3)) {
                        case 0: text[at] = c; break;
                        case 1: text.insert(at, 1, c); break;
                        default: text.erase(at, 1); break;
                    }
                }
                length = 0;
            }
            for (int k = 0; k < length; ++k) {
                // Out of ten bytes about seven come from the alphabet; the others are a bare
                // symbol prefix, a zero byte or any byte at all.
                int kind = below(10);
                if (kind < 7) text += alphabet[std::size_t(below(int(alphabet.size())))];
                else if (kind == 7) text += '\xFF';
                else if (kind == 8) text += '\0';
                else text += char(below(256));
            }
            // The state is recorded just before the parse, because earlier successful parses in
            // the round have moved it.
            const std::uint16_t names = logic.current();
            const std::size_t used = logic.heap.used();
            const auto tv = st.tempVarCounter;
            const auto tf = st.tempFunctionCounter;
            bool temporaries = below(2);
            auto category = SyntacticCategory(below(8));
            Result<FormulaTree> parsed = parseFormula(logic.fc, text, logic.current(), temporaries, category);
            FormulaTree tree = parsed.value;
            int error = errorOf(parsed.error);
            ASSERT_TRUE(parserErrors.count(error)) << error;
            if (tree) {
                ASSERT_EQ(error, 0);
                ++trees;
                expectWellFormed(tree);
                // The text is discarded; the call only shows that the printer copes with such a
                // tree.
                formulaText(logic.fc.printer, tree);
            } else if (error != 0) {
                // No tree with error 0 is a third outcome, as for a blank text, and is not
                // checked. Arities are not compared either, since a failed parse may leave one
                // fixed.
                ASSERT_EQ(logic.current(), names);
                ASSERT_EQ(logic.heap.used(), used);
                ASSERT_EQ(st.tempVarCounter, tv);
                ASSERT_EQ(st.tempFunctionCounter, tf);
            }
        }
    }
    EXPECT_GT(trees, 100);  // the batch reaches the deeper paths too
}

}  // namespace
}  // namespace vtx::testing
