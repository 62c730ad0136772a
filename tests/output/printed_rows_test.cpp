// The rows on the 9-pin printer's paper: the justifications in one column,
// a row too long for the paper continued under its formula column with its
// bars and under the justification column, no line past the paper's edge,
// a special symbol never cut in two.
#include "output/printed_rows.h"

#include <gtest/gtest.h>

#include "formula/signs.h"

namespace vtx {
namespace {

using Lines = std::vector<std::string>;

TEST(PrintedRows, JustificationsStandInOneColumn) {
    const std::vector<WalkRow> rows = {
        {false, 1, 0, "A\xFF\x82" "B", "premise"},
        {false, 2, 1, "A", "assumption"},
        {true, 0, 0, "", ""},
        {false, 12345, 0, "B", "ImpE; 1,2"},
    };
    EXPECT_EQ(printedLines(rows), (Lines{
        "    1   A\xFF\x82" "B  premise",
        "    2 |  A   assumption",
        "      ",
        "12345   B    ImpE; 1,2",
    }));
}

TEST(PrintedRows, ALongRowContinuesUnderItsColumns) {
    std::string formula;
    for (int i = 0; i < 14; ++i) formula += "P(a) \xFF\x82 ";
    formula += "Q";
    std::string references = "EquivE";
    for (int i = 0; i < 9; ++i) references += (i ? "," : "; ") + std::to_string(10000 + i);
    const std::vector<WalkRow> rows = {
        {false, 7, 2, formula, references},
        {false, 8, 2, "Q", "R"},
    };
    const Lines lines = printedLines(rows);
    ASSERT_GE(lines.size(), 4u);
    // Columns, not bytes: a sign is two bytes in one column.
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < line.size(); ++i)
            out.push_back(line[i] == kSymbolPrefix ? line.substr(i++, 2) : line.substr(i, 1));
        return out;
    };
    const std::vector<std::string> first = cells(lines[0]);
    std::size_t reasonsAt = 0;
    while (reasonsAt < first.size() && (first[reasonsAt] != "E" || first[reasonsAt + 1] != "q")) ++reasonsAt;
    ASSERT_LT(reasonsAt, first.size()) << lines[0];
    std::string formulaBack, referencesBack;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::vector<std::string> line = cells(lines[i]);
        EXPECT_LE(line.size(), std::size_t(kPaperColumns)) << lines[i];
        EXPECT_EQ(lines[i].substr(0, 10), i == 0 ? "    7 ||  " : "      ||  ") << "under the formula column: " << lines[i];
        for (std::size_t c = 10; c < line.size(); ++c) (c < reasonsAt ? formulaBack : referencesBack) += line[c];
        if (line.size() > reasonsAt) {
            EXPECT_NE(line[reasonsAt], " ") << "under the justification column: " << lines[i];
        }
    }
    auto squeezed = [](std::string s) {
        std::erase(s, ' ');
        return s;
    };
    EXPECT_EQ(squeezed(formulaBack), squeezed(formula)) << "nothing lost, no symbol cut";
    EXPECT_EQ(squeezed(referencesBack), squeezed(references));
    EXPECT_EQ(lines.back().substr(0, 10), "    8 ||  ");
}

}  // namespace
}  // namespace vtx
