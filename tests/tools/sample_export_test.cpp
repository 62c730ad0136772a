// Every shipped sample derivation as a user exports and typesets it: read
// and replayed in its logic, exported in each layout (the table and the
// Fitch layout; the UTF-8 form for a few), and compiled with the real
// pdflatex in the installation's own logd\derivdoc.tex. The document must
// have no overfull box past a small tolerance (nothing runs off the page),
// every justification must be in the PDF's text (pdftotext), and the
// longest derivation must run over more than one page. The documents stay
// in build/test-output/export for a look at the pages. The TeX packages
// come from scripts/deps-tex (as root); without them the test says so and
// skips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <regex>
#include <sstream>

#include "engine/nec_logic.h"
#include "engine/script_folders.h"
#include "output/derivation_walk.h"
#include "output/latex_export.h"
#include "support/host_files.h"
#include "support/tex.h"
#include "text/cp866.h"
#include "tools/derivation_check.h"

namespace vtx::testing {
namespace {

const std::string kTree = std::string(VTX_BINARY_DIR) + "/install";
const std::filesystem::path kSource = std::filesystem::path(VTX_FIXTURES) / "../..";
const std::filesystem::path kOutput = std::filesystem::path(VTX_BINARY_DIR) / "test-output/export";
constexpr double kOverfullTolerancePt = 1.0;

struct Typeset {
    std::string name;  // "P34-table"
    std::filesystem::path folder;
    std::vector<std::string> justifications;  // UTF-8
};

struct Result {
    bool compiled = false;
    std::string log;
    std::string text;  // pdftotext, UTF-8
    int pages = 0;
};

Result compile(const Typeset& t) {
    Result r;
    const std::string folder = "'" + t.folder.string() + "'";
    r.compiled = std::system(("cd " + folder +
                              " && pdflatex -interaction=nonstopmode -halt-on-error derivdoc.tex >/dev/null 2>&1"
                              " && pdftotext derivdoc.pdf out.txt")
                                 .c_str()) == 0;
    r.log = test::hostFileBytes(t.folder / "derivdoc.log");
    r.text = test::hostFileBytes(t.folder / "out.txt");
    for (char c : r.text) r.pages += c == '\f';
    return r;
}

// "Overfull \hbox (12.5pt too wide)" and "Overfull \vbox (3pt too high)".
std::vector<std::string> overfullBoxes(const std::string& log) {
    std::vector<std::string> found;
    const std::regex overfull(R"(Overfull \\[hv]box \(([0-9.]+)pt too (wide|high)\)[^\n]*)");
    for (std::sregex_iterator m(log.begin(), log.end(), overfull), end; m != end; ++m)
        if (std::stod((*m)[1]) > kOverfullTolerancePt) found.push_back(m->str());
    return found;
}

TEST(SampleExport, EverySampleTypesetsOnThePageInEachLayout) {
    if (!test::haveOrInstallTex(kSource.string()))
        GTEST_SKIP() << "SKIPPED: pdflatex, pdftotext or the TeX packages are missing "
                        "(scripts/deps-tex installs them as root): no sample was typeset";

    std::filesystem::remove_all(kOutput);
    std::vector<Typeset> documents;
    for (const ScriptFile& script : scriptFiles(VTX_FIXTURES)) {
        const std::filesystem::path sample = kSource / "data/protocol" / script.sample;
        if (!std::filesystem::exists(sample)) continue;  // one that cannot be saved (P38)
        NecLogic logic(kTree, script.folder->logic);
        FileSystem files(hostPlacesOfThisProcess());
        FileCheck check = checkDerivationFile(logic, files, sample.string());
        ASSERT_EQ(check.status, FileCheck::Status::Complete) << checkLine(check);
        std::vector<std::string> justifications;
        for (const WalkRow& row : derivationRows(logic.fc.printer, logic.d))
            if (!row.separator) justifications.push_back(internalToUtf8(row.justification));

        const std::string stem = script.sample.substr(0, script.sample.find('.'));
        struct Form {
            const char* name;
            ExportForm form;
        };
        std::vector<Form> forms = {{"table", {ExportLayout::Table, ExportEncoding::Cp866}},
                                   {"fitch", {ExportLayout::Fitch, ExportEncoding::Cp866}}};
        if (stem == "P34" || stem == "EQCONG")
            forms.insert(forms.end(), {{"table-utf8", {ExportLayout::Table, ExportEncoding::Utf8}},
                                       {"fitch-utf8", {ExportLayout::Fitch, ExportEncoding::Utf8}}});
        for (const Form& f : forms) {
            Typeset t{stem + "-" + f.name, kOutput / (stem + "-" + f.name), justifications};
            std::filesystem::create_directories(t.folder);
            std::filesystem::copy_file(kTree + "/logd/derivdoc.tex", t.folder / "derivdoc.tex");
            FileSystem folder({kTree + "/veritrax", t.folder.string(), t.folder.string()});
            ASSERT_TRUE(exportDerivation(folder, "new.tex", logic.fc.printer, logic.d, f.form).ok());
            documents.push_back(std::move(t));
        }
    }
    ASSERT_GT(documents.size(), 100u);

    // Four at a time: the machine is shared.
    std::vector<Result> results(documents.size());
    for (std::size_t at = 0; at < documents.size(); at += 4) {
        std::vector<std::future<Result>> running;
        for (std::size_t i = at; i < std::min(at + 4, documents.size()); ++i)
            running.push_back(std::async(std::launch::async, compile, std::cref(documents[i])));
        for (std::size_t i = 0; i < running.size(); ++i) results[at + i] = running[i].get();
    }

    for (std::size_t i = 0; i < documents.size(); ++i) {
        const Typeset& t = documents[i];
        const Result& r = results[i];
        ASSERT_TRUE(r.compiled) << t.name << ":\n" << r.log.substr(r.log.size() > 3000 ? r.log.size() - 3000 : 0);
        for (const std::string& box : overfullBoxes(r.log)) ADD_FAILURE() << t.name << ": " << box;
        // A justification that wraps in its column comes out in pieces, with
        // the rest of its row between them: every word of every
        // justification, as often as the justifications hold it.
        std::map<std::string, int> words;
        for (const std::string& j : t.justifications) {
            std::istringstream in(j);
            for (std::string word; in >> word;) ++words[word];
        }
        std::istringstream in(r.text);
        for (std::string word; in >> word;)
            if (auto w = words.find(word); w != words.end()) --w->second;
        for (const auto& [word, missing] : words)
            EXPECT_LE(missing, 0) << t.name << ": " << missing << " of the justifications' \"" << word
                                  << "\" are not in the PDF's text";
        if (t.name.starts_with("P34-")) {
            EXPECT_GT(r.pages, 1) << t.name;
        }
    }
}

}  // namespace
}  // namespace vtx::testing
