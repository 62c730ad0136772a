// The default logic nec.vtx (or another logic of logd) as the bundled
// installation holds it, loaded into a session, with helpers to set up a
// problem as File/New does. Shared by the engine and shell tests and the
// benchmarks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/session.h"
#include "formula/parser.h"
#include "formula/signs.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"

namespace vtx::testing {

struct NecLogic : Session {
    Derivation& d;
    LogicLoadReport report;

    explicit NecLogic(const std::string& installTree, std::size_t heapCapacity = Heap::kDefaultCapacity)
        : NecLogic(installTree, "nec.vtx", heapCapacity) {}

    // `logicFile` is a file name in the tree's logd folder.
    NecLogic(const std::string& installTree, std::string_view logicFile,
             std::size_t heapCapacity = Heap::kDefaultCapacity)
        : Session(heapCapacity), d(derivation) {
        FileSystem files(hostPlacesOfThisProcess());
        report = loadLogic(files, installTree + "/logd/" + std::string(logicFile));
    }

    // A formula as a premise is typed (no temporary names).
    FormulaTree formula(std::string_view utf8) {
        return parseFormula(fc, utf8ToInternal(utf8), fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula).value;
    }

    // File/New: premises before the gap, the goal after it.
    void problem(const std::vector<const char*>& premises, const char* goal) {
        d.clearDerivation();
        d.openInitialGap();
        std::vector<FormulaTree> trees;
        for (const char* p : premises) trees.push_back(formula(p));
        d.setUpProblem(trees, formula(goal));
    }
};

}  // namespace vtx::testing
