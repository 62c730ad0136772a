// The kernel against the replay. On the sample derivations: every sample's
// finished tree judged by the kernel, and the same samples read and
// replayed through the engine (what the kernel's check of a tree file
// stands in for). On the long derivation of nested_blocks.h, 1,000 to
// 30,000 applications: the kernel on the finished tree, with the adapter
// that copies the engine's derivation into the kernel's tree and without
// it. bench_protocol_replay times the replay of the same derivations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/nec_logic.h"
#include "file_replay.h"
#include "files/kernel_tree.h"
#include "nested_blocks.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"

namespace {

using namespace vtx;

const char* logicOf(const std::string& sample) {
    switch (sample[0]) {
        case 'I': return "int.vtx";
        case 'E': return "eq.vtx";
        case 'H': return "hilbert.vtx";
        default: return "nec.vtx";
    }
}

std::vector<std::filesystem::path> samples() {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(std::string(VTX_INSTALL_TREE) + "/protocol"))
        if (e.path().extension() == ".prt" || e.path().extension() == ".PRT") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

using vtx::bench::replayFile;

// A sample replayed once, its finished tree kept for the kernel.
struct Replayed {
    std::unique_ptr<vtx::testing::NecLogic> nec;
    ProofTree tree;
    KernelLogic logic;
};

void SamplesByKernel(benchmark::State& state) {
    static std::vector<Replayed> done;
    if (done.empty()) {
        FileSystem host(hostPlacesOfThisProcess());
        for (const auto& s : samples()) {
            Replayed r;
            r.nec = std::make_unique<vtx::testing::NecLogic>(VTX_INSTALL_TREE, logicOf(s.filename().string()),
                                                              std::size_t(1) << 22);
            if (replayFile(*r.nec, host, s.string()) < 0) state.SkipWithError("a sample does not replay");
            r.tree = proofTreeOf(r.nec->d, r.nec->fc.symbols);
            r.logic = kernelLogicOf(r.nec->engine);
            done.push_back(std::move(r));
        }
    }
    for (auto _ : state) {
        for (const Replayed& r : done) {
            Verdict v = checkProofTree(r.logic, r.tree);
            if (v.status() != Verdict::Status::Complete) state.SkipWithError("the kernel refuses a sample");
        }
    }
    state.counters["samples"] = double(done.size());
}

void SamplesByReplay(benchmark::State& state) {
    std::map<std::string, std::unique_ptr<vtx::testing::NecLogic>> logics;
    const auto files = samples();
    FileSystem host(hostPlacesOfThisProcess());
    for (const auto& s : files) {
        auto& nec = logics[logicOf(s.filename().string())];
        if (!nec) nec = std::make_unique<vtx::testing::NecLogic>(VTX_INSTALL_TREE, logicOf(s.filename().string()));
    }
    for (auto _ : state)
        for (const auto& s : files)
            if (replayFile(*logics[logicOf(s.filename().string())], host, s.string()) < 0) state.SkipWithError("a sample does not replay");
    state.counters["samples"] = double(files.size());
}

struct Long {
    std::unique_ptr<vtx::testing::NecLogic> nec;
    int applications = 0;
};

Long& longDerivation(int wanted) {
    static std::map<int, Long> made;
    Long& l = made[wanted];
    if (!l.nec) {
        l.nec = std::make_unique<vtx::testing::NecLogic>(VTX_INSTALL_TREE, std::size_t(1) << 31);
        bench::blocksProblem(*l.nec);
        l.applications = bench::typeNestedBlocks(*l.nec, wanted);
    }
    return l;
}

void LongByKernel(benchmark::State& state) {
    Long& l = longDerivation(int(state.range(0)));
    const ProofTree tree = proofTreeOf(l.nec->d, l.nec->fc.symbols);
    const KernelLogic logic = kernelLogicOf(l.nec->engine);
    for (auto _ : state) {
        Verdict v = checkProofTree(logic, tree);
        if (v.status() != Verdict::Status::Open && v.status() != Verdict::Status::Complete)
            state.SkipWithError("the kernel refuses the derivation");
    }
    state.SetItemsProcessed(state.iterations() * l.applications);
    state.counters["applications"] = double(l.applications);
    state.counters["lines"] = double(l.nec->d.lineCounter - 1);
}

void LongByKernelWithAdapter(benchmark::State& state) {
    Long& l = longDerivation(int(state.range(0)));
    for (auto _ : state) {
        Verdict v = checkProofTree(kernelLogicOf(l.nec->engine), proofTreeOf(l.nec->d, l.nec->fc.symbols));
        benchmark::DoNotOptimize(v.status());
    }
    state.SetItemsProcessed(state.iterations() * l.applications);
    state.counters["applications"] = double(l.applications);
}

BENCHMARK(SamplesByKernel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SamplesByReplay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LongByKernel)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LongByKernelWithAdapter)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
