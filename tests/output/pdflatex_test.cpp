// The export compiles: exported derivations in the document the help shows
// users (logd\derivdoc.tex of the installation), compiled with the real
// pdflatex; pdftotext then reads back the signs of every code, TeX's special
// characters and Cyrillic justifications. The TeX packages are installed by
// scripts/deps-tex when missing and the test runs as root; otherwise the
// test says what is missing and skips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/nec_logic.h"
#include "output/derivation_walk.h"
#include "output/latex_export.h"
#include "platform/files_temp_folder.h"
#include "support/tex.h"
#include "text/cp866.h"

namespace vtx {
namespace {

// All but the last test write a derivation as new.tex into a fresh temporary folder beside a
// document that inputs it, run pdflatex there through the shell, and judge the result by the exit
// code and by either the text pdftotext recovers or the TeX log. The last test runs no TeX and
// compares the source tree's document with the help and the README. kInstall is the installed
// tree, which supplies the engine's files and derivdoc.tex; kSource is the source tree, two levels
// above the fixtures.
const std::string kInstall = std::string(VTX_BINARY_DIR) + "/install";
const std::string kSource = std::string(VTX_FIXTURES) + "/../..";

// Two derivations in one file: a real one exported, then rows of every
// symbol code.
std::string exportedDerivations(const std::filesystem::path& folder) {
    testing::NecLogic n{kInstall};
    Derivation& d = n.d;
    n.problem({"∀x (P(x) ⊃ Q(x)) ∧ ¬∃y R(y)", "P(a) ∨ (Q(a) ≡ ⊥)"}, "Q(a)");
    d.setCurrent(d.firstLine());
    // These characters have a meaning of their own in TeX, so the justification compiles and reads
    // back unchanged only if the export escapes each of them.
    d.currentLine()->justification.text = std::string_view("\\&%#${}~^_");
    // Justifications are held in code page 866, so the UTF-8 literal is converted first; the
    // default export form writes those bytes as they are.
    d.currentLine()->next->justification.text = std::string_view("посылка"_cp866);
    FileSystem files({kInstall + "/veritrax", folder.string(), folder.string()});
    EXPECT_TRUE(exportDerivation(files, "new.tex", n.fc.printer, d).ok());
    std::string text = test::hostFileBytes(folder / "new.tex");

    // The second tabular is put together by hand from the export's own constants and rowText,
    // because no real derivation would hold every code.
    text += std::string(kTabularBegin) + "\r\n";
    // The code also serves as the row number, 128 to 175, and code % 3 spreads the rows over
    // depths 0 to 2: code 128 gives depth 2, code 175 depth 1.
    for (int code = 0x80; code <= 0xAF; ++code) {
        // X and Y enclose the sign, so a search for "X∨Y" succeeds only when that very sign came
        // out between them.
        WalkRow row{false, code, code % 3, "X" + symbolText(std::uint8_t(code)) + "Y",
                    std::string("знак "_cp866) + std::to_string(code)};
        text += rowText(row) + "\r\n";
    }
    text += std::string(kTabularEnd) + "\r\n";
    return text;
}

TEST(Pdflatex, ExportedDerivationsCompileAndReadBack) {
    // Only this test may install the packages; the later ones merely ask whether TeX is there.
    if (!test::haveOrInstallTex(kSource))
        GTEST_SKIP() << "pdflatex, pdftotext or the T2A/amssymb/cmap packages are missing "
                        "(scripts/deps-tex installs them as root): the export was not compiled";

    test::TempFolder temp;
    const std::filesystem::path& dir = temp.path();
    std::filesystem::copy_file(kInstall + "/logd/derivdoc.tex", dir / "derivdoc.tex");
    // The argument is evaluated first and leaves the plain export in new.tex; putHostFile then
    // replaces that file with the text that holds both tabulars.
    test::putHostFile(dir, "new.tex", exportedDerivations(dir));
    // The cd lets TeX find new.tex and keeps its output in the temporary folder. With nonstopmode
    // TeX never waits for input, halt-on-error turns an error into a failing exit code, and &&
    // keeps pdftotext from running after a failure.
    std::string run = "cd '" + dir.string() +
                      "' && pdflatex -interaction=nonstopmode -halt-on-error derivdoc.tex >log.txt 2>&1"
                      " && pdftotext derivdoc.pdf out.txt";
    ASSERT_EQ(std::system(run.c_str()), 0) << test::hostFileBytes(dir / "log.txt");
    std::string out = test::hostFileBytes(dir / "out.txt");

    // The first tabular's justifications and formulas come first, then the numbers of the first
    // and last symbol rows, which show that the table was set to its end, then the signs.
    const char* expected[] = {
        "\\&%#${}~^_", "посылка", "∀x(P(x)⊃Q(x))∧¬∃yR(y)", "P(a)∨(Q(a)≡⊥)", "Q(a)",
        "знак 128", "знак 175",
        "X&Y", "X∨Y", "X⊃Y", "X≡Y", "X¬Y", "X∀Y", "X∃Y", "X∼Y", "X□Y", "X♢Y", "X∧Y", "X→Y", "X↔Y",
        "XΓY", "X∆Y", "X⋄Y", "X⊤Y", "X⊥Y", "X⇒Y", "X⇔Y", "X⊢Y", "X⊨Y", "X⊩Y", "XϵY", "XλY", "X∩Y",
        "X∪Y", "X⊂Y", "X∈Y", "X≤Y", "X≥Y", "X⊣Y", "X∗Y", "X≈Y",
    };
    // Spaces are dropped from the output and from the expected text alike, so "знак 128" is sought
    // as "знак128". Removing single bytes cannot split a UTF-8 character, since a space byte never
    // occurs inside one. Line breaks stay, so a match must lie within one line.
    std::string compact;  // the signs' spacing is TeX's business
    for (char c : out)
        if (c != ' ') compact += c;
    for (const char* text : expected) {
        std::string wanted;
        for (char c : std::string_view(text))
            if (c != ' ') wanted += c;
        EXPECT_NE(compact.find(wanted), std::string::npos) << text << "\n--- pdftotext:\n" << out;
    }
}

// The UTF-8 form in a paper of today, which reads UTF-8 and knows nothing
// of derivdoc.tex: the tabular compiles as it is, Cyrillic included.
TEST(Pdflatex, TheUtf8FormGoesIntoAUtf8Paper) {
    if (!test::haveTex())
        GTEST_SKIP() << "pdflatex, pdftotext or the T2A/amssymb/cmap packages are missing "
                        "(scripts/deps-tex installs them as root): the export was not compiled";
    test::TempFolder temp;
    const std::filesystem::path& dir = temp.path();
    testing::NecLogic n{kInstall};
    n.problem({"∀x P(x)"}, "P(a)");
    n.d.firstLine()->justification.text = std::string_view("посылка"_cp866);
    FileSystem files({kInstall + "/veritrax", dir.string(), dir.string()});
    ASSERT_TRUE(exportDerivation(files, "new.tex", n.fc.printer, n.d, {ExportLayout::Table, ExportEncoding::Utf8}).ok());
    // The T2A encoding supplies the Cyrillic letters, amssymb the signs, and cmap the character
    // maps pdftotext needs to turn the glyphs back into text. The paper's own Cyrillic word shows
    // that the document reads UTF-8 apart from the inserted file.
    test::putHostFile(dir, "paper.tex",
                      "\\documentclass{article}\n\\usepackage{cmap}\n\\usepackage[T2A]{fontenc}\n\\usepackage{amssymb}\n"
                      "\\begin{document}\nСтатья.\n\n\\input{new.tex}\n\\end{document}\n");
    std::string run = "cd '" + dir.string() +
                      "' && pdflatex -interaction=nonstopmode -halt-on-error paper.tex >log.txt 2>&1"
                      " && pdftotext paper.pdf out.txt";
    ASSERT_EQ(std::system(run.c_str()), 0) << test::hostFileBytes(dir / "log.txt");
    const std::string out = test::hostFileBytes(dir / "out.txt");
    EXPECT_NE(out.find("Статья."), std::string::npos) << out;
    EXPECT_NE(out.find("посылка"), std::string::npos) << out;
    EXPECT_NE(out.find("∀"), std::string::npos) << out;
}

// Each form of the export in the installation's document, a Cyrillic
// justification and a sign in each.
TEST(Pdflatex, EveryFormCompilesInTheDocument) {
    if (!test::haveTex())
        GTEST_SKIP() << "pdflatex, pdftotext or the T2A/amssymb/cmap packages are missing "
                        "(scripts/deps-tex installs them as root): the export was not compiled";
    testing::NecLogic n{kInstall};
    n.problem({"∀x P(x)"}, "P(a)");
    n.d.firstLine()->justification.text = std::string_view("посылка"_cp866);
    // Both encodings go into the same unchanged document, so it has to cope with either one.
    for (ExportLayout layout : {ExportLayout::Table, ExportLayout::Fitch})
        for (ExportEncoding encoding : {ExportEncoding::Cp866, ExportEncoding::Utf8}) {
            // A new folder for each form keeps an out.txt or auxiliary file of the previous form
            // from being read by mistake.
            test::TempFolder temp;
            const std::filesystem::path& dir = temp.path();
            std::filesystem::copy_file(kInstall + "/logd/derivdoc.tex", dir / "derivdoc.tex");
            FileSystem files({kInstall + "/veritrax", dir.string(), dir.string()});
            ASSERT_TRUE(exportDerivation(files, "new.tex", n.fc.printer, n.d, {layout, encoding}).ok());
            std::string run = "cd '" + dir.string() +
                              "' && pdflatex -interaction=nonstopmode -halt-on-error derivdoc.tex >log.txt 2>&1"
                              " && pdftotext derivdoc.pdf out.txt";
            // Names the failing form in messages as layout/encoding, by the enumerators' numbers.
            const std::string form = std::to_string(int(layout)) + "/" + std::to_string(int(encoding));
            ASSERT_EQ(std::system(run.c_str()), 0) << form << "\n" << test::hostFileBytes(dir / "log.txt");
            const std::string out = test::hostFileBytes(dir / "out.txt");
            EXPECT_NE(out.find("посылка"), std::string::npos) << form << "\n" << out;
            EXPECT_NE(out.find("∀"), std::string::npos) << form << "\n" << out;
        }
}

// Nesting 25 deep, in both layouts: the bars squeezed into their column,
// the scope lines closer together; nothing runs past the margin.
TEST(Pdflatex, DeepNestingStaysOnThePage) {
    if (!test::haveTex())
        GTEST_SKIP() << "pdflatex, pdftotext or the T2A/amssymb/cmap packages are missing "
                        "(scripts/deps-tex installs them as root): the export was not compiled";
    constexpr int kDeepest = 25;
    for (bool fitch : {false, true}) {
        test::TempFolder temp;
        const std::filesystem::path& dir = temp.path();
        std::filesystem::copy_file(kInstall + "/logd/derivdoc.tex", dir / "derivdoc.tex");
        // The Fitch environment takes the number of levels, not the deepest depth: depths 0 to 25
        // make 26.
        std::string text = fitch ? std::string(kFitchBegin) + "{" + std::to_string(kDeepest + 1) + "}\r\n"
                                 : std::string(kTabularBegin) + "\r\n";
        for (int depth = 0; depth <= kDeepest; ++depth) {
            // Row numbers run from 100 to 125, and the even depths are hypotheses, so both kinds
            // of Fitch row are tried at shallow and deep levels.
            WalkRow row{false, 100 + depth, depth, "P(a) \xFF\x82 (Q(a) \xFF\x8A R(b))", "AllI; 101-199", depth % 2 == 0};
            text += (fitch ? fitchRowText(row) : rowText(row)) + "\r\n";
        }
        text += std::string(fitch ? kFitchEnd : kTabularEnd) + "\r\n";
        test::putHostFile(dir, "new.tex", text);
        // The console output is thrown away because the check below reads derivdoc.log, which TeX
        // writes itself; no text is read back, so pdftotext is not needed.
        std::string run = "cd '" + dir.string() +
                          "' && pdflatex -interaction=nonstopmode -halt-on-error derivdoc.tex >/dev/null 2>&1";
        ASSERT_EQ(std::system(run.c_str()), 0) << test::hostFileBytes(dir / "derivdoc.log");
        const std::string log = test::hostFileBytes(dir / "derivdoc.log");
        // An overfull box is only a warning and pdflatex still exits with 0, so the log has to be
        // searched for it.
        EXPECT_EQ(log.find("Overfull"), std::string::npos) << (fitch ? "fitch\n" : "table\n") << log;
    }
}

// The help on Export and the README show users the document the test
// compiles, around its layouts.
TEST(Pdflatex, TheHelpAndTheReadmeShowTheDocument) {
    std::string document = test::hostFileBytes(kSource + "/data/logd/derivdoc.tex");
    std::string help = test::hostFileBytes(kSource + "/data/logd/vhelp.hlp");
    std::string readme = test::hostFileBytes(kSource + "/README.md");
    ASSERT_FALSE(document.empty());
    // Cuts the help down to its Export topic, so that a line found in another topic does not
    // count. If the heading is missing, substr throws and the test fails.
    help = help.substr(help.find("@@ 14 Export"));
    // The topic's own heading now stands at position 0 with no line break before it, so this finds
    // the next heading; without one, the rest of the file is kept.
    help = help.substr(0, help.find("\n@@ "));
    std::size_t lines = 0;
    bool layouts = false;  // their macros are the document's, not shown
    // Walks the document line by line; a last line without a line break is still taken, and then
    // ends the loop.
    for (std::size_t at = 0; at < document.size();) {
        std::size_t end = document.find('\n', at);
        std::string line = document.substr(at, end - at);
        at = end == std::string::npos ? document.size() : end + 1;
        // Both markers begin with a percent sign, so the comment check below skips them as well as
        // the macros between them.
        if (line.starts_with("% The layouts.")) layouts = true;
        if (line.starts_with("% End of the layouts.")) layouts = false;
        if (layouts || line.starts_with("%")) continue;
        ++lines;
        // The help indents the document by two spaces and the README by four. The closing line
        // break keeps a line from matching the mere beginning of a longer one.
        EXPECT_NE(help.find("  " + line + "\n"), std::string::npos) << "help: " << line;
        EXPECT_NE(readme.find("    " + line + "\n"), std::string::npos) << "README: " << line;
    }
    // Guards the loop itself: if the end marker were lost, the rest of the document would be
    // skipped and the comparisons would pass without having looked at it.
    EXPECT_EQ(lines, 10u);
}

}  // namespace
}  // namespace vtx
