// vtxcheck run in the test's own process, on the arguments a command line
// would give it.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/check_run.h"
#include "tools/vtxcheck.h"

namespace vtx::testing {

inline CheckRun vtxcheck(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = runVtxcheck(args, out, err);
    return {status, out.str(), err.str()};
}

// The same, with the names of files in `folder` written relative to it,
// for the expectations.
inline CheckRun vtxcheckIn(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    CheckRun run = vtxcheck(args);
    const std::string prefix = folder.string() + "/";
    for (std::size_t at; (at = run.out.find(prefix)) != std::string::npos;) run.out.erase(at, prefix.size());
    return run;
}

}  // namespace vtx::testing
