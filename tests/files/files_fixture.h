// Fixtures for the derivation file and protocol tests: a logic loaded into
// an engine (the installed nec.vtx, or a small logic written into the test's
// folder), a script in place of the person choosing premises and typing
// values, and a dump of the derivation that shows numbers, formulas,
// justifications, gaps and nesting.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gap_counts.h"
#include "engine/scripted_dialogue.h"
#include "platform/files_temp_folder.h"
#include "platform/host_file_system.h"
#include "text/cp866.h"

namespace vtx::testing {

// Rule numbers of nec.vtx.
enum NecRule {
    ImpI = 1, ImpE = 2, ImpEBack = 3, AndI = 4, AndIBack = 5, AndE1 = 6, AndE2 = 7, OrI1 = 8, OrI2 = 9, OrIBack = 10,
    OrE = 11, NotI = 12, NotE = 13, Reductio = 14, FalseE = 15, EquivI = 16, EquivE1 = 17, EquivE2 = 18, AllE = 19,
    AllETerm = 20, AllI = 21, AllIForward = 22, ExI = 23, ExITerm = 24, ExE = 25, Tertium = 26, SubstFree = 28,
};

inline std::string installedNec() { return std::string(VTX_BINARY_DIR) + "/install/logd/nec.vtx"; }

// The lines of a file as CR LF text.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// The lines of a text (CR LF or LF ends).
inline std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// One logic loaded into a session, with a script in place of the person.
struct Logic : Session {
    Derivation& d = derivation;
    ScriptedListDialogue script{fc};
    // The errors of the last application: the answers' parse errors, then
    // the one that stopped it.
    std::vector<int> shown;

    Logic(FileSystem& files, std::string_view path) {
        LogicLoadReport report = loadLogic(files, path);
        EXPECT_TRUE(report.fileFound) << path;
        EXPECT_TRUE(report.rules.empty()) << path;
    }

    FormulaTree formula(std::string_view utf8) {
        return parseFormula(fc, utf8ToInternal(utf8), fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula)
            .value;
    }

    // File/New: premises before the gap, the goal after it.
    void problem(const std::vector<const char*>& premises, const char* goal) {
        d.clearDerivation();
        d.openInitialGap();
        std::vector<FormulaTree> trees;
        for (const char* p : premises) trees.push_back(formula(p));
        d.setUpProblem(trees, formula(goal));
    }

    void apply(int rule, std::vector<int> premiseLines = {}, std::vector<std::string> answers = {}) {
        applyScripted(*this, script, rule, premiseLines, answers, shown);
    }
    void enter(int line) {
        d.setCurrent(d.lineNumbered(line));
        ASSERT_TRUE(enterCommand()) << line;
    }
    void leave() { ASSERT_TRUE(leaveCommand()); }

    // "number formula [justification refs] gap", subderivations indented;
    // the counters after it, and where wanted the position and which
    // lines are reachable from it.
    std::string dump(bool withPosition = true) {
        std::string out;
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
            int depth = 0;
            for (DerivationLine* o = l->owner; o && o != &d.derivationRoot; o = o->owner) ++depth;
            std::string text = internalToUtf8(formulaText(fc.printer, l->formula));
            out += std::string(std::size_t(depth * 2), ' ') + std::to_string(l->number) + " " + text;
            out += "[" + internalToUtf8(l->justification.text.view());
            for (DerivationLine* r : l->justification.refs) out += " " + (r ? std::to_string(r->number) : "-");
            out += "]";
            if (l->gap()) out += " gap";
            if (withPosition && l->reachable()) out += " r";
            out += "\n";
        }
        if (withPosition)
            out += "current " + std::to_string(d.currentLine()->number) + " owner " + std::to_string(d.currentOwner()->number);
        out += " next " + std::to_string(d.lineCounter) + " temps " + std::to_string(fc.symbols.tempVarCounter) + "/" +
               std::to_string(fc.symbols.tempFunctionCounter) + " names " +
               std::to_string(fc.symbols.names.currentNameCount) + "\n";
        expectGapCounts();
        return out;
    }

    // A dump without the position and the reachable lines.
    static std::string structure(const std::string& dump) {
        std::string out;
        for (const std::string& line : linesOf(dump)) {
            if (line.starts_with("current ")) {
                out += line.substr(line.find(" next")) + "\n";
                continue;
            }
            out += (line.ends_with(" r") ? line.substr(0, line.size() - 2) : line) + "\n";
        }
        return out;
    }

    void expectGapCounts() { vtx::testing::expectGapCounts(d); }
};

// A temporary machine with nec.vtx loaded, and fresh engines on demand.
class FilesFixture : public vtx::test::FilesTest {
protected:
    void SetUp() override {
        vtx::test::FilesTest::SetUp();
        nec = fresh();
    }
    std::unique_ptr<Logic> fresh(std::string_view path = {}) {
        return std::make_unique<Logic>(*files, path.empty() ? std::string_view(necPath_) : path);
    }
    std::unique_ptr<Logic> nec;

private:
    std::string necPath_ = installedNec();
};

}  // namespace vtx::testing
