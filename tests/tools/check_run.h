// What one run of vtxcheck gave a test, run in the test's process or as
// the real program: its exit status and what it wrote.
#pragma once

#include <string>

namespace vtx::testing {

struct CheckRun {
    int status = -1;
    std::string out;
    std::string err;
};

}  // namespace vtx::testing
