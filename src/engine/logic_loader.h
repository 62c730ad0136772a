// Loading a logic description file (extension "vtx") into an engine: the
// title, the alphabet ("Letter Sort"), the name table, one rule per section
// whose name begins with "Rule", and the axioms, which become the first
// lines of the derivation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "formula/diagnostic.h"
#include "formula/source_text.h"

namespace vtx {

class FileSystem;

// What a load met: the errors the interactive program shows the user, in
// the order they were met, and for the logic checker everything else too.
struct LogicLoadReport {
    struct RuleProblem {
        std::string header;  // the section's header line, in capitals
        int error = 0;       // the error raised, or 0 with a reason
        std::string reason;
    };
    struct SkippedAxiom {
        std::string line;  // as written in the file
        int error = 0;
    };
    bool fileFound = false;
    // Axioms not loaded because the heap would not have kept enough room for
    // the work (the logic is loaded up to what fits), and all there were.
    int axiomsLeftOut = 0;
    int axiomsInFile = 0;
    // The file could not be read: EINVAL for a name that is no plain file,
    // EFBIG for one beyond what a logic file may cost (logic/source_file.h).
    int readError = 0;
    // The errors of the rule sections (compiling, StrongVar and NonFree),
    // each with its section; the program shows them once the load is done.
    Diagnostics messages;
    // Characters of a UTF-8 file that code page 866 cannot hold.
    std::vector<SourceProblem> encoding;
    std::vector<RuleProblem> rules;
    std::vector<SkippedAxiom> axioms;
    std::vector<int> otherErrors;  // StrongVar/NonFree names that could not be entered
};

// Loads the logic in its six steps and leaves a cleared derivation whose
// top level is the axioms; a missing file or section leaves its part empty.
// Nothing is shown: what went wrong is in the report.
LogicLoadReport loadLogic(Engine& engine, FileSystem& files, std::string_view fileName);

}  // namespace vtx
