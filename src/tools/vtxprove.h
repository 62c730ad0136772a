// vtxprove: proves a problem without a screen. The logic is loaded as the
// program loads it, the search (search/proof_search.h) looks for a
// derivation of the goal from the premises, and a derivation found is
// carried out in a fresh session with the protocol recording, as if typed:
// the recording is the derivation file, which is then checked by replaying
// it as vtxcheck --check does.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "search/proof_plan.h"
#include "search/sequent.h"

namespace vtx {

class FileSystem;

struct ProveOptions {
    std::string logicFile;              // a host path
    std::vector<std::string> premises;  // UTF-8
    std::string goal;
    std::string outFile;  // a host path
    double seconds = 10;
    bool json = false;
};

// Carries the plan out from the problem in `session` (the logic loaded)
// with the protocol recording into the host file `hostPath`, and checks the
// file by replaying it. Empty when the file holds a complete derivation,
// else what went wrong (and the file is removed). `lines` gets the
// derivation's lines (no axioms).
std::string writeProof(Session& session, const Sequent& problem, const PlanNode& plan,
                       const std::string& hostPath, int& lines);

// Exit status 0 found (and written), 1 not found, 3 timed out, 2 when the
// command, the logic, a formula or the file cannot be used. One line goes
// to `out`: the result and the figures, or with --json one JSON object.
int proveProblem(const ProveOptions& options, std::ostream& out, std::ostream& err);

// vtxprove LOGIC [--premise TEXT]... --goal TEXT --out FILE [--seconds N] [--json]
int runVtxprove(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vtx
