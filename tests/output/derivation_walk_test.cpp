// The walk of the export and the print run: the example rows character for
// character, a derivation with nested and adjacent subderivations (the
// separator row, ranges of references, a list that ends in an owner line,
// a five-digit number) in the export and on paper, the TeX text and math
// encodings, the Fitch rows, and the export file in each form.
#include "output/derivation_walk.h"

#include <gtest/gtest.h>

#include "engine/nec_logic.h"
#include "output/latex_export.h"
#include "output/printed_rows.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

using Texts = std::vector<std::string>;

const std::string kInstall = std::string(VTX_BINARY_DIR) + "/install";

TEST(DerivationRows, TheExampleCharacterForCharacter) {
    const WalkRow rows[] = {
        {false, 4, 0, "A\xFF\x82" "B", "premise"},
        {false, 5, 0, "A", "premise"},
        {false, 6, 0, "B", "R; 4,5"},
    };
    Texts tex;
    for (const WalkRow& r : rows) tex.push_back(rowText(r));
    EXPECT_EQ(tex, (Texts{
        "    4 & $$ &   A$\\supset$B       & premise \\\\",
        "    5 & $$ &   A       & premise \\\\",
        "    6 & $$ &   B       & R; 4,5 \\\\",
    }));
    EXPECT_EQ(rowText({false, 7, 2, "A", ""}), "    7 & $||$ &   A       &  \\\\") << "two bars at depth 2";
    EXPECT_EQ(rowText({true, 0, 1, "", ""}), "       & $|$ & &  \\\\");
}

TEST(DerivationRows, TheTexTextEncoding) {
    struct Case {
        std::string text;
        std::string tex;
    };
    const Case cases[] = {
        {"a_b", "a\\_b"},
        {"\\", "\\textbackslash{}"},
        {"& % # $ { }", "\\& \\% \\# \\$ \\{ \\}"},
        {"~^", "\\textasciitilde{}\\textasciicircum{}"},
        {"\xFF\x85x", "$\\forall$x"},
        {"\xFF\x80", "$\\&$"},
        {"\xFF\x8D", "$\\dot\\lor$"},
        {"\xFF\x90", "$\\ $"},  // a code without a name: a blank
        {"\xFF\xAA\xFF\xAB\xFF\xAC\xFF\xAD\xFF\xAE\xFF\xAF", "$\\neq$$\\leq$$\\geq$$\\dashv$$\\ast$$\\approx$"},
        {std::string("посылка"_cp866), std::string("посылка"_cp866)},
        {"(x) = y, z.", "(x) = y, z."},
    };
    test::forEachCase(cases, [](const Case& c) { return internalToUtf8(c.text); }, [&](const Case& c) {
        EXPECT_EQ(texText(c.text), c.tex) << internalToUtf8(c.text);
    });
}

// Builds a derivation line by line, as a file reader does: the first line
// of a list opens it, the following ones go after the current line.
struct Builder {
    testing::NecLogic& n;
    Derivation& d = n.d;

    DerivationLine* set(DerivationLine* l, int number, const char* just, std::vector<DerivationLine*> refs) {
        l->number = std::uint16_t(number);
        l->justification.text = std::string_view(just);
        d.rejustify(l, [&refs](Justification& j) {
            for (DerivationLine* r : refs) j.addReference(r);
        });
        d.setCurrent(l);
        return l;
    }
    FormulaTree formula(const char* f) {
        if (!f) return &n.fc.symbols.queryMarkerNode;
        FormulaTree t = n.formula(f);
        EXPECT_NE(t, nullptr) << f;
        return t;
    }
    // The first line of the current line's subderivation (of derivationRoot's list at first).
    DerivationLine* first(const char* f, int number, const char* just = "", std::vector<DerivationLine*> refs = {}) {
        DerivationLine* l = d.openSubderivation(formula(f));
        d.enterSubderivation();
        return set(l, number, just, refs);
    }
    DerivationLine* then(const char* f, int number, const char* just = "", std::vector<DerivationLine*> refs = {}) {
        return set(d.insertAfter(formula(f), Justification{}), number, just, refs);
    }
    void leave() { d.leaveSubderivation(); }
};

// 1 P; [3 Q, 6 R, [5 P]]; [7 P, 8 Q, 9 R]; 12345 with references to
// line 1 and to the three subderivations (the first ends in an owner line,
// 4, which has no row: it is cited up to 5).
struct Nested : ::testing::Test {
    testing::NecLogic n{kInstall};
    Builder b{n};

    void SetUp() override {
        Derivation& d = n.d;
        d.clearDerivation();
        d.setCurrent(&d.derivationRoot);
        DerivationLine* l1 = b.first("P", 1, "premise");
        DerivationLine* o2 = b.then(nullptr, 2);
        b.first("Q", 3, "assumption");
        DerivationLine* l6 = b.then("R", 6, "ImpE", {d.currentLine()});
        DerivationLine* o4 = b.then(nullptr, 4);
        b.first("P", 5, "assumption");
        b.leave();  // back at o4, the last line of o2's list
        b.leave();  // back at o2
        DerivationLine* o10 = b.then(nullptr, 10);
        b.first("P", 7, "assumption");
        b.then("Q", 8);
        b.then("R", 9, "ImpE", {l6});
        b.leave();
        b.then("P", 12345, "ImpI", {l1, o2, o10, o4});
    }
};

TEST_F(Nested, TheRowsInTheExportAndInPrint) {
    EXPECT_EQ(printedLines(derivationRows(n.fc.printer, n.d)), (Texts{
        "    1   P    premise",
        "    3 |  Q   assumption",
        "    6 |  R   ImpE; 3",
        "    5 ||  P  assumption",
        "      ",  // o2 and o10 follow each other at the top level
        "    7 |  P   assumption",
        "    8 |  Q",
        "    9 |  R   ImpE; 6",
        "12345   P    ImpI; 1,3-5,7-9,5",
    }));
    Texts tex;
    for (const WalkRow& row : derivationRows(n.fc.printer, n.d)) tex.push_back(rowText(row));
    EXPECT_EQ(tex, (Texts{
        "    1 & $$ &   P       & premise \\\\",
        "    3 & $|$ &   Q       & assumption \\\\",
        "    6 & $|$ &   R       & ImpE; 3 \\\\",
        "    5 & $||$ &   P       & assumption \\\\",
        "       & $$ & &  \\\\",
        "    7 & $|$ &   P       & assumption \\\\",
        "    8 & $|$ &   Q       &  \\\\",
        "    9 & $|$ &   R       & ImpE; 6 \\\\",
        "12345 & $$ &   P       & ImpI; 1,3-5,7-9,5 \\\\",
    }));
}

// A subderivation that begins with another one is cited from the first
// line that has a row, in the table and in print.
TEST_F(Nested, ReferencesNameOnlyLinesThatHaveRows) {
    Derivation& d = n.d;
    DerivationLine* o30 = b.then(nullptr, 30);
    DerivationLine* o31 = b.first(nullptr, 31);
    b.first("Q", 32, "assumption");
    b.leave();
    b.then("R", 33, "ImpE");
    b.leave();
    b.then("S", 34, "AllI", {o30, o31});
    ASSERT_EQ(d.currentLine()->number, 34);
    const std::vector<WalkRow> rows = derivationRows(n.fc.printer, d);
    EXPECT_EQ(rows.back().justification, "AllI; 32-33,32");
    for (const WalkRow& row : rows) EXPECT_TRUE(row.separator || (row.number != 30 && row.number != 31));
}

// The Fitch layout: formulas in math mode, the bar under the last
// hypothesis of each list, the separator between neighbours.
TEST_F(Nested, FitchRows) {
    Texts fitch;
    for (const WalkRow& row : derivationRows(n.fc.printer, n.d)) fitch.push_back(fitchRowText(row));
    EXPECT_EQ(fitch, (Texts{
        "\\vtxhyp{1}{0}{P}{premise}",
        "\\vtxhyp{3}{1}{Q}{assumption}",
        "\\vtxrow{6}{1}{R}{ImpE; 3}",
        "\\vtxhyp{5}{2}{P}{assumption}",
        "\\vtxsep{0}",
        "\\vtxhyp{7}{1}{P}{assumption}",
        "\\vtxrow{8}{1}{Q}{}",
        "\\vtxrow{9}{1}{R}{ImpE; 6}",
        "\\vtxrow{12345}{0}{P}{ImpI; 1,3-5,7-9,5}",
    }));
    WalkRow row{false, 2, 0, "\xFF\x85x (P(x) \xFF\x82 Q_1)", "посылка"_cp866.data(), true};
    EXPECT_EQ(fitchRowText(row), "\\vtxhyp{2}{0}{\\forall x (P(x) \\supset  Q\\_1)}{" +
                                     std::string("посылка"_cp866) + "}");
}

TEST(DerivationRows, TheTexMathEncoding) {
    struct Case {
        std::string text;
        std::string tex;
    };
    const Case cases[] = {
        {"\xFF\x85x\xFF\x84P", "\\forall x\\lnot P"},
        {"\xFF\x80", "\\& "},
        {"\\ ~ ^", "\\backslash  \\mbox{\\textasciitilde} \\mbox{\\textasciicircum}"},
        {"& % # $ { } _", "\\& \\% \\# \\$ \\{ \\} \\_"},
        {std::string("P(ая)"_cp866), std::string("P(\\mbox{ая})"_cp866)},
        {std::string("б"_cp866) + "\xFF\x82" + std::string("в"_cp866),
         std::string("\\mbox{б}\\supset \\mbox{в}"_cp866)},
    };
    test::forEachCase(cases, [](const Case& c) { return internalToUtf8(c.text); }, [&](const Case& c) {
        EXPECT_EQ(texMath(c.text), c.tex) << internalToUtf8(c.text);
    });
}

// Every form of the export: the environment, the UTF-8 switch and text.
TEST_F(Nested, TheExportForms) {
    n.d.lineNumbered(8)->justification.text = std::string_view("вывод"_cp866);
    struct Case {
        ExportForm form;
        std::string first, second, last;
    };
    const Case cases[] = {
        {{ExportLayout::Table, ExportEncoding::Cp866}, "\\begin{tabular}{llll}", "    1 & $$ &   P       & premise \\\\",
         "\\end{tabular}"},
        {{ExportLayout::Table, ExportEncoding::Utf8}, std::string(kUtf8Switch), "\\begin{tabular}{llll}", "\\end{tabular}"},
        {{ExportLayout::Fitch, ExportEncoding::Cp866}, "\\begin{vtxfitch}{3}", "\\vtxhyp{1}{0}{P}{premise}", "\\end{vtxfitch}"},
        {{ExportLayout::Fitch, ExportEncoding::Utf8}, std::string(kUtf8Switch), "\\begin{vtxfitch}{3}", "\\end{vtxfitch}"},
    };
    const auto form = [](const Case& c) {
        return std::string(c.form.layout == ExportLayout::Fitch ? "Fitch" : "table") +
               (c.form.encoding == ExportEncoding::Utf8 ? " in UTF-8" : " in code page 866");
    };
    test::forEachCase(cases, form, [&](const Case& c) {
        const Texts lines = exportLines(n.fc.printer, n.d, c.form);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[1], c.second);
        EXPECT_EQ(lines.back(), c.last);
        const bool utf8 = c.form.encoding == ExportEncoding::Utf8;
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        EXPECT_EQ(all.find("вывод") != std::string::npos, utf8) << all;
        EXPECT_EQ(all.find(std::string("вывод"_cp866)) != std::string::npos, !utf8) << all;
    });
}

TEST_F(Nested, TheExportFile) {
    test::TempFolder temp;
    FileSystem files({kInstall + "/veritrax", temp.path().string(), temp.path().string()});
    DerivationLine* current = n.d.lineNumbered(8);
    n.d.setCurrent(current);
    ASSERT_TRUE(exportDerivation(files, "new.tex", n.fc.printer, n.d).ok());
    std::string bytes = test::hostFileBytes(temp.path() / "new.tex");
    EXPECT_TRUE(bytes.starts_with("\\begin{tabular}{llll}\r\n    1 & $$ &   P       & premise \\\\\r\n")) << bytes;
    EXPECT_TRUE(bytes.ends_with("ImpI; 1,3-5,7-9,5 \\\\\r\n\\end{tabular}\r\n")) << bytes;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 11);
    EXPECT_EQ(n.d.currentLine(), current) << "the walk leaves the current line";

    n.d.clearDerivation();
    ASSERT_TRUE(exportDerivation(files, "new.tex", n.fc.printer, n.d).ok());
    EXPECT_EQ(test::hostFileBytes(temp.path() / "new.tex"), "\\begin{tabular}{llll}\r\n\\end{tabular}\r\n")
        << "an empty derivation: the environment alone";
    EXPECT_FALSE(exportDerivation(files, "nosuch\\new.tex", n.fc.printer, n.d).ok());
}

}  // namespace
}  // namespace vtx
