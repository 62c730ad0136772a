// A protocol typed once for the replay benchmarks, with the recording on,
// in the nesting blocks of nested_blocks.h. With VTX_BENCH_PROTOCOL_DIR
// set, each typed protocol is also kept there (protocol-<n>.prt), to time
// `vtxcheck --check` on it as a whole process.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/nec_logic.h"
#include "files/engine_protocol.h"
#include "files/protocol_recorder.h"
#include "nested_blocks.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"

namespace vtx::bench {

struct Recording {
    std::filesystem::path folder;
    std::string file;
    int applications = 0;

    Recording() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vtx-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
    }
    ~Recording() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// Types blocks until `wanted` applications are recorded.
inline std::unique_ptr<Recording> typeProtocol(int wanted) {
    auto r = std::make_unique<Recording>();
    vtx::testing::NecLogic nec(VTX_INSTALL_TREE, std::size_t(1) << 31);
    FileSystem files(hostPlacesOfThisProcess());
    ProtocolRecorder recorder(files, nec.switches);
    nec.setProtocol(std::make_unique<RecorderProtocol>(recorder, nec.fc));
    blocksProblem(nec);
    r->file = (r->folder / "protocol.prt").string();
    recorder.start(r->file, nec.engine);
    r->applications = typeNestedBlocks(nec, wanted);
    recorder.stop();
    if (const char* keep = std::getenv("VTX_BENCH_PROTOCOL_DIR")) {
        std::error_code ignored;
        std::filesystem::copy_file(r->file, std::filesystem::path(keep) / ("protocol-" + std::to_string(wanted) + ".prt"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return r;
}

}  // namespace vtx::bench
