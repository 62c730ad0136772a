// veritrax on the headless backend: start-up to the first complete frame of
// the derivation window (about box answered), then Quit to the end. Run as
// "bench_veritrax_startup --once" it is one whole process of that, for
// timing from outside; otherwise Google Benchmark times it in process.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/headless.h"
#include "shell/program.h"

namespace {

void runOnce() {
    vtx::HeadlessBackend backend;
    vtx::Console console(backend);
    std::string tree = VTX_INSTALL_TREE;
    vtx::Program program(console, vtx::HostPlaces{tree + "/veritrax", tree, tree});
    backend.press("Enter Esc q");
    program.run();
}

void StartAndQuit(benchmark::State& state) {
    for (auto _ : state) runOnce();
}
BENCHMARK(StartAndQuit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--once") == 0) {
        runOnce();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
