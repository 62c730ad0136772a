// vtxcheck: loads a logic description file exactly as the interactive
// program does and reports, in UTF-8, what it made of it — the title, the
// character classes, the names, the rules, the axioms and every problem —
// or parses formula texts in that logic.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vtx {

struct CheckOptions {
    std::string logicFile;            // a host path
    std::vector<std::string> formulas;  // with --formula: the texts to parse (UTF-8)
    bool ruleText = false;            // parse them as rule texts are parsed
    bool tree = false;                // also print their trees
};

// The exit status: 0 when everything loaded (or parsed), 1 when a rule,
// an axiom or a formula failed, 2 when the file cannot be read.
int checkLogic(const CheckOptions& options, std::ostream& out);

// The command line: vtxcheck LOGIC [--formula TEXT… [--rule-text] [--tree]].
int runVtxcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vtx
