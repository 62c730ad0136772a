// Replays inside the program, on the headless screen: File/Open of a typed
// protocol (typed_protocol.h) run on continuously to its end, as the user
// sees it after Enter, and Undo of the last step of that derivation (and
// Redo of it), from the snapshot near the end of the replay and, beside it,
// replaying the whole recording. Reported: rule applications a second for
// the Open, and the time of one Undo, beside the engine's own replay in
// bench_protocol_replay.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "file_replay.h"
#include "files/work_protocol.h"
#include "platform/headless.h"
#include "shell/menu_bar.h"
#include "shell/program.h"
#include "typed_protocol.h"

namespace {

using namespace vtx;

// The program started in a folder of its own, its protocol folder claimed.
struct RunningProgram {
    vtx::bench::Recording folder;  // only its temporary folder
    HeadlessBackend backend;
    Console console{backend};
    std::string tree = VTX_INSTALL_TREE;
    std::unique_ptr<Program> p;

    RunningProgram() {
        std::filesystem::create_directories(folder.folder / "protocol");
        const std::string work = folder.folder.string();
        p = std::make_unique<Program>(console, HostPlaces{tree + "/veritrax", work, work});
        backend.press("Enter");
        p->startUp();
        p->loadCurrentLogic();
        p->claimWorkingFiles();
    }
    ~RunningProgram() { p.reset(); }

    void replayToTheEnd() {
        while (p->context().session.flags.replaying) p->commandCycle();
    }
    void open(const std::string& file) {
        backend.press("Enter");  // for "КОНЕЦ протокола"
        vtx::bench::NoQuestions none;
        p->context().workProtocol()->open(file, none);
        p->context().session.flags.stepReplay = false;  // Enter: on continuously
        replayToTheEnd();
        p->commandCycle();  // the recording of the opened derivation begins
    }
};

const vtx::bench::Recording& typed(int applications) {
    static std::map<int, std::unique_ptr<vtx::bench::Recording>> recordings;
    auto& r = recordings[applications];
    if (!r) r = vtx::bench::typeProtocol(applications);
    return *r;
}

void OpenAndReplay(benchmark::State& state) {
    const vtx::bench::Recording& protocol = typed(int(state.range(0)));
    RunningProgram run;
    for (auto _ : state) run.open(protocol.file);
    state.SetItemsProcessed(state.iterations() * protocol.applications);
}

// Undo of the last step an iteration, and with `redo` its Redo too. Arg 1:
// from the snapshot the replay took near its end, as the program does; 0:
// the whole recording replayed, as without snapshots.
void undoing(benchmark::State& state, bool redo) {
    const vtx::bench::Recording& protocol = typed(int(state.range(0)));
    RunningProgram run;
    run.p->context().workProtocol()->useSnapshots(state.range(1) == 1);
    run.open(protocol.file);
    for (auto _ : state) {
        run.p->DispatchMenuCommand(menu::Undo);
        run.replayToTheEnd();
        if (!redo) continue;
        run.p->DispatchMenuCommand(menu::Redo);
        run.replayToTheEnd();
    }
}

void UndoTheLastStep(benchmark::State& state) { undoing(state, false); }
void UndoAndRedo(benchmark::State& state) { undoing(state, true); }

BENCHMARK(OpenAndReplay)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UndoTheLastStep)
    ->ArgNames({"applications", "snapshot"})
    ->ArgsProduct({{30000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK(UndoAndRedo)
    ->ArgNames({"applications", "snapshot"})
    ->ArgsProduct({{30000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
