// Replaying recorded protocols headless, as `vtxcheck --check` does: the
// derivation file is read, then every record is executed through the
// engine. The protocols are typed once (typed_protocol.h). Reported: rule
// applications a second, for 1,000 to 30,000 applications. (Line numbers
// are 16-bit, in the engine and in the file, and these blocks make about
// 1.6 lines an application: 30,000 applications is near the most one
// derivation can number.)
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "file_replay.h"
#include "typed_protocol.h"

namespace {

using namespace vtx;
using vtx::bench::Recording;
using vtx::bench::typeProtocol;

void ReplayProtocol(benchmark::State& state) {
    static std::map<int, std::unique_ptr<Recording>> recordings;
    const int wanted = int(state.range(0));
    auto& recording = recordings[wanted];
    if (!recording) recording = typeProtocol(wanted);

    vtx::testing::NecLogic nec(VTX_INSTALL_TREE, std::size_t(1) << 31);
    FileSystem files(hostPlacesOfThisProcess());
    int replayed = 0;
    for (auto _ : state) {
        replayed = vtx::bench::replayFile(nec, files, recording->file);
        if (replayed < 0) state.SkipWithError("the replay stopped");
    }
    state.SetItemsProcessed(state.iterations() * replayed);
    state.counters["applications"] = double(replayed);
    state.counters["lines"] = double(nec.d.lineCounter - 1);
}

BENCHMARK(ReplayProtocol)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
