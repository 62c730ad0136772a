// Loading a logic description file (extension "vtx"): the title, the
// alphabet ("Letter Sort"), the name table, one rule per section whose name
// begins with "Rule", and the axioms, which become the first lines of the
// derivation. Also the engine object that owns what a loaded logic is made
// of: the rule table, the heap layers and the derivation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/derivation.h"
#include "logic/rules.h"
#include "formula/context.h"
#include "formula/diagnostic.h"
#include "formula/source_text.h"

namespace vtx {

class FileSystem;
class SourceFile;

struct LogicTitle {
    std::string name;         // at most 20 bytes: the rule choice window's title
    std::string saveId;       // at most 20 bytes: first line of every derivation file
    std::string description;  // at most 50 bytes: shown in the list of logics
    // The same two in English ("Name.en", "Description.en"); empty when the
    // file gives none, and then the ones above are shown in English too.
    std::string englishName;
    std::string englishDescription;
};

// The derivation engine of one program.
struct Engine {
    explicit Engine(FormulaContext& formulas) : fc(formulas), derivation(formulas, layers) {}
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    FormulaContext& fc;
    HeapLayers layers;
    RuleTable rules;
    LogicTitle title;
    Derivation derivation;
    bool logicLoaded = false;
};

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

// The escapes of rule texts, StrongVar and NonFree names and axioms: "$"
// removed, "\_" as "_", "\" and a symbol name as that symbol.
std::string decodeLogicText(std::string_view text);

// Only the "Title" section.
LogicTitle readTitle(FileSystem& files, std::string_view fileName);
LogicTitle readTitle(const SourceFile& file);

// Loads the logic in its six steps and leaves a cleared derivation whose
// top level is the axioms; a missing file or section leaves its part empty.
// Nothing is shown: what went wrong is in the report.
LogicLoadReport loadLogic(Engine& engine, FileSystem& files, std::string_view fileName);

}  // namespace vtx
