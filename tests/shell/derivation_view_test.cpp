#include "shell/derivation_view.h"

#include <gtest/gtest.h>

#include "formula/example_logic.h"

namespace vtx::testing {
namespace {

// Top level: premise 2, owner 1 [assumption 5, owner 4 [assumption 8, gap 6, goal 7], goal 3 ...].
struct Views : ExampleLogic {
    HeapLayers layers;
    Derivation d{fc, layers};
    DerivationLine *premise, *outer, *assumption, *inner, *innerAssumption, *innerGap, *innerGoal, *goal;

    Views() {
        layers.afterNameTable = layers.afterRules = heap.mark();
        d.resetDerivation();
        layers.afterAxioms = heap.mark();
        d.clearDerivation();
        d.openInitialGap();
        d.setUpProblem({parse("P y")}, parse("A ⊃ B"));
        outer = d.currentLine();  // the gap becomes an owner
        premise = outer->prev;
        goal = outer->next;
        outer->formula = &fc.symbols.queryMarkerNode;
        DerivationLine* gap = d.openSubderivation(&fc.symbols.turnstileNode);
        d.enterSubderivation();
        Justification a;
        a.text = justification::assumption();
        assumption = d.insertBefore(parse("A"), a);
        d.insertAfter(parse("B"), Justification{});
        inner = gap;
        inner->formula = &fc.symbols.queryMarkerNode;
        innerGap = d.openSubderivation(&fc.symbols.turnstileNode);
        d.enterSubderivation();
        innerAssumption = d.insertBefore(parse("P x & P y"), a);
        innerGoal = d.insertAfter(parse("P x"), Justification{});
    }

    std::string text(const DerivationLine* l, ViewStyle s) { return internalToUtf8(lineText(fc, d, l, s)); }
    std::vector<int> shown(ViewStyle s) {
        std::vector<int> numbers;
        for (DerivationLine* l = nextShown(d, &d.derivationRoot, s); l; l = nextShown(d, l, s))
            numbers.push_back(l->number);
        return numbers;
    }
};

TEST(DerivationView, FullViewShowsTheNestingBars) {
    Views v;
    EXPECT_EQ(v.text(v.premise, ViewStyle::Full), "2    \x01P\x02(y)");
    EXPECT_EQ(v.text(v.assumption, ViewStyle::Full), "5    │ \x01" "A\x02");
    EXPECT_EQ(v.text(v.innerAssumption, ViewStyle::Full), "8    │▒ P(x) \x01&\x02 P(y) ");
    EXPECT_EQ(v.text(v.innerGap, ViewStyle::Full), "7    │▒ \x01⊢\x02");
    EXPECT_EQ(v.text(v.inner, ViewStyle::Full), "4    │ \x01-->?\x02");  // the owner stands outside its own bar
}

// The first columns of a row: marks take none, a special symbol one.
std::string clipped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t cols = 0;
    for (std::size_t i = 0; i < text.size() && cols < width; ++i) {
        out += text[i];
        if (text[i] == '\x01' || text[i] == '\x02') continue;
        if (text[i] == '\xFF' && i + 1 < text.size()) out += text[++i];
        ++cols;
    }
    return out;
}

// A row made for its width shows what the whole text shows there, with the
// current subderivation anywhere (its bar shaded) and bars that do not fit.
TEST(DerivationView, ARowForItsWidthShowsWhatTheWholeTextShows) {
    Views v;
    for (DerivationLine* current : {&v.d.derivationRoot, v.outer, v.inner}) {
        while (v.d.currentOwner() != &v.d.derivationRoot) v.d.leaveSubderivation();
        std::vector<DerivationLine*> path;
        for (DerivationLine* o = current; o != &v.d.derivationRoot; o = o->owner) path.insert(path.begin(), o);
        for (DerivationLine* o : path) {
            v.d.setCurrent(o);
            v.d.enterSubderivation();
        }
        ASSERT_EQ(v.d.currentOwner(), current);
        for (const DerivationLine* l = v.d.firstLine(); l; l = v.d.nextInDisplay(l))
            for (ViewStyle style : {ViewStyle::Full, ViewStyle::Graph})
                for (std::size_t width = 1; width <= 24; ++width)
                    EXPECT_EQ(clipped(lineText(v.fc, v.d, l, style, width), width),
                              clipped(lineText(v.fc, v.d, l, style), width))
                        << "line " << l->number << " width " << width;
    }
}

TEST(DerivationView, WhichLinesEachViewShows) {
    Views v;
    EXPECT_EQ(v.shown(ViewStyle::Full), (std::vector<int>{2, 1, 5, 4, 8, 7, 9, 6, 3}));
    // Short: reachable lines, owners only of the current subderivation.
    EXPECT_EQ(v.shown(ViewStyle::Short), (std::vector<int>{2, 5, 8, 7, 9}));
    EXPECT_EQ(v.shown(ViewStyle::Graph), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(prevShown(v.d, v.inner, ViewStyle::Graph), v.outer);
    EXPECT_EQ(prevShown(v.d, v.outer, ViewStyle::Graph), nullptr);
}

TEST(DerivationView, ShortAndGraphTexts) {
    Views v;
    EXPECT_EQ(v.text(v.innerGoal, ViewStyle::Short), "9    \x01P\x02(x)");
    EXPECT_EQ(v.text(v.outer, ViewStyle::Graph), "│\x01-->?\x02  1    ");
    EXPECT_EQ(v.text(v.inner, ViewStyle::Graph), "│   │\x01-->?\x02  4    ");
    EXPECT_EQ(v.text(v.innerGap, ViewStyle::Graph), "│   │   ▒   \x01⊢\x02  7    ");
    v.d.leaveSubderivation();
    v.d.leaveSubderivation();
    EXPECT_EQ(v.text(v.outer, ViewStyle::Graph), "▒\x01-->?\x02  1    ");
    // Five digits stay apart from the formula.
    v.innerGoal->number = 32002;
    EXPECT_EQ(v.text(v.innerGoal, ViewStyle::Short), "32002 \x01P\x02(x)");
    v.innerGoal->number = 1234;
    EXPECT_EQ(v.text(v.innerGoal, ViewStyle::Short), "1234 \x01P\x02(x)");
}

TEST(DerivationView, PrincipalSymbolInTheAliasView) {
    Views v;
    v.entry("&").alias = 1;
    v.fc.printer.aliasText = [](int) { return std::string_view("AND"); };
    v.fc.switches.aliasView = true;
    EXPECT_EQ(internalToUtf8(formatFormula(v.fc, v.innerAssumption)), "P(x) \x01" "AND\x02 P(y) ");
}

TEST(DerivationView, PanelRowsBreakAtBlanksAndBrackets) {
    std::string text = "12   ";
    for (int i = 0; i < 30; ++i) text += "P(x) & ";
    std::vector<std::string> rows = panelRows(text, 78);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 77u);  // the last blank or bracket within 78 columns ends the row
    EXPECT_EQ(rows[0].back(), '(');
    for (const std::string& r : rows) EXPECT_LE(r.size(), 78u);
    EXPECT_EQ(rows[0] + rows[1] + rows[2], text);
    // No break character: cut at the limit; symbols and marks take no extra columns.
    std::string solid = "\x01" + std::string(100, 'x') + "\x02";
    rows = panelRows(solid, 78);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "\x01" + std::string(78, 'x'));
    EXPECT_EQ(rows[1], "\x01" + std::string(22, 'x') + "\x02");
    EXPECT_EQ(panelRows("\xFF\x85x", 2), std::vector<std::string>{"\xFF\x85x"});
}

TEST(DerivationView, JustificationWithReferences) {
    Views v;
    Justification j;
    j.text.assign("MP");
    j.addReference(v.premise);
    j.addReference(v.outer);  // a subderivation of several lines
    v.d.justify(v.goal, j);
    EXPECT_EQ(justificationText(v.goal), "MP; 2,5-6  ");
    v.d.setCurrent(v.inner);
    v.d.justify(v.innerGap, Justification{});
    Justification one;
    one.text.assign("X");
    DerivationLine single;
    DerivationLine child;
    child.number = 42;
    single.firstChild = single.lastChild = &child;
    one.addReference(&single);
    v.d.justify(v.premise, one);
    EXPECT_EQ(justificationText(v.premise), "X; 42  ");
    EXPECT_EQ(justificationText(v.innerGap), "  ");
}

}  // namespace
}  // namespace vtx::testing
