// Replaying recorded protocols headless, as `vtxcheck --check` does: the
// derivation file is read, then every record is executed through the
// engine. The protocols are typed here once, with the recording on, in
// the nesting blocks of nested_blocks.h. Reported: rule applications a second, for 1,000 to 30,000
// applications. (Line numbers are 16-bit, in the engine and in the file, and
// these blocks make about 1.6 lines an application: 30,000 applications is
// near the most one derivation can number.) With VTX_BENCH_PROTOCOL_DIR set, the typed protocols are
// also kept there (protocol-<n>.prt), to time `vtxcheck --check` on them as a
// whole process.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "engine/nec_logic.h"
#include "nested_blocks.h"
#include "engine/rule_application.h"
#include "files/derivation_reader.h"
#include "files/engine_protocol.h"
#include "files/protocol_reader.h"
#include "files/protocol_recorder.h"
#include "files/replay_driver.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"

#include <cstdlib>
#include <filesystem>

namespace {

using namespace vtx;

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
std::unique_ptr<Recording> typeProtocol(int wanted) {
    auto r = std::make_unique<Recording>();
    vtx::testing::NecLogic nec(VTX_INSTALL_TREE, std::size_t(1) << 31);
    FileSystem files(hostPlacesOfThisProcess());
    ProtocolRecorder recorder(files, nec.switches);
    nec.setProtocol(std::make_unique<RecorderProtocol>(recorder, nec.fc));
    bench::blocksProblem(nec);
    r->file = (r->folder / "protocol.prt").string();
    recorder.start(r->file, nec.engine);
    r->applications = bench::typeNestedBlocks(nec, wanted);
    recorder.stop();
    if (const char* keep = std::getenv("VTX_BENCH_PROTOCOL_DIR")) {
        std::error_code ignored;
        std::filesystem::copy_file(r->file, std::filesystem::path(keep) / ("protocol-" + std::to_string(wanted) + ".prt"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return r;
}

struct NoQuestions : OpenDecisions {
    bool readOtherLogic(std::string_view) override { return true; }
    bool startProtocol() override { return true; }
};

void ReplayProtocol(benchmark::State& state) {
    static std::map<int, std::unique_ptr<Recording>> recordings;
    const int wanted = int(state.range(0));
    auto& recording = recordings[wanted];
    if (!recording) recording = typeProtocol(wanted);

    vtx::testing::NecLogic nec(VTX_INSTALL_TREE, std::size_t(1) << 31);
    FileSystem files(hostPlacesOfThisProcess());
    int replayed = 0;
    for (auto _ : state) {
        HostFile file = files.openForReading(recording->file);
        NumberedLines lines(file);
        NoQuestions none;
        ReadDerivation(lines, nec.engine, none);
        nec.flags.replaying = true;
        nec.switches = Switches{};
        EngineReplayTarget target(nec);
        ProtocolReader reader(lines);
        ReplayOptions options;
        options.stopOnFailedApplication = true;
        ReplayDriver driver(reader, nec.engine, target, options);
        if (driver.run() != ReplayStepResult::Ended) state.SkipWithError("the replay stopped");
        replayed = driver.applications();
    }
    state.SetItemsProcessed(state.iterations() * replayed);
    state.counters["applications"] = double(replayed);
    state.counters["lines"] = double(nec.d.lineCounter - 1);
}

BENCHMARK(ReplayProtocol)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
