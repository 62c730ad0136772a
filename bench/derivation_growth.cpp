// Building a large derivation with no drawing: the cost of a step must not
// grow with the derivation. Nested backward steps (∨-elimination inside the
// subderivation the last one opened), forward steps with Generalization from
// a premise of the top level while working inside a subderivation, and
// single applications on heap memory never touched before; the Graph
// view's steps over the plain lines of a large derivation; and the memory a
// line takes in a derivation of about 48,000 lines.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/nec_logic.h"
#include "fixed_premise.h"
#include "nested_blocks.h"
#include "shell/derivation_view.h"

namespace {

using namespace vtx;

constexpr int kImpI = 1;
constexpr int kAndE1 = 6;
constexpr int kOrE = 11;

using bench::FixedPremise;

struct Builder {
    vtx::testing::NecLogic nec{VTX_INSTALL_TREE, std::size_t(1) << 31};
    FixedPremise dialogue;

    void apply(int slot, DerivationLine* premise) {
        dialogue.line = premise;
        dialogue.chosen = false;
        nec.applyRule(slot, dialogue);
    }
};

// Each ∨-elimination opens two subderivations; the next one is applied in
// the second, so the derivation is n levels deep and every goal stays open.
void NestedBackwardSteps(benchmark::State& state) {
    Builder b;
    Derivation& d = b.nec.d;
    const int n = int(state.range(0));
    for (auto _ : state) {
        b.nec.problem({"P(a) ∨ Q(a)"}, "R(a)");
        DerivationLine* premise = d.firstLine();
        for (int i = 0; i < n; ++i) {
            b.apply(kOrE, premise);
            d.enterSubderivation();
        }
        if (d.lineCounter < 5 * n) state.SkipWithError("a step was not applied");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["lines"] = double(d.lineCounter - 1);
}
BENCHMARK(NestedBackwardSteps)->Arg(800)->Arg(8000)->Unit(benchmark::kMillisecond);

// ⊃-introduction opens a subderivation; inside it ∧-elimination of the top
// level's premise, with Generalization, puts every new line at the top level.
void ForwardStepsWithGeneralization(benchmark::State& state) {
    Builder b;
    b.nec.switches.generalizeOn = true;
    Derivation& d = b.nec.d;
    const int n = int(state.range(0));
    for (auto _ : state) {
        b.nec.problem({"P(a) ∧ Q(f(a, b))"}, "R(a) ⊃ R(b)");
        DerivationLine* premise = d.firstLine();
        b.apply(kImpI, nullptr);
        d.enterSubderivation();
        for (int i = 0; i < n; ++i) b.apply(kAndE1, premise);
        if (d.lineCounter < n) state.SkipWithError("a step was not applied");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["lines"] = double(d.lineCounter - 1);
}
BENCHMARK(ForwardStepsWithGeneralization)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

// One forward application after another on a fresh engine, so that every
// heap chunk the lines and formulas take is new.
void ApplicationOnFreshMemory(benchmark::State& state) {
    const int n = 20000;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Builder>();
        b->nec.problem({"P(a) ∧ Q(f(a, b))"}, "R(a)");
        DerivationLine* premise = b->nec.d.firstLine();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) b->apply(kAndE1, premise);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ApplicationOnFreshMemory)->Unit(benchmark::kMillisecond);

// 60,000 plain lines at the top level, then one owner line: Ctrl+G looks for
// the first owner or gap from the top, Up from the owner looks for one
// before it. (The runs are walked once after a change, then jumped.)
void GraphViewStepsInALargeDerivation(benchmark::State& state) {
    Builder b;
    Derivation& d = b.nec.d;
    b.nec.problem({"P(a) ∧ Q(f(a, b))"}, "R(a) ⊃ R(b)");
    DerivationLine* premise = d.firstLine();
    for (int i = 0; i < 60000; ++i) b.apply(kAndE1, premise);
    b.apply(kImpI, nullptr);
    DerivationLine* owner = d.derivationRoot.lastChild->prev;
    if (!owner->ownsSubderivation()) state.SkipWithError("no owner line");
    for (auto _ : state) {
        benchmark::DoNotOptimize(nextShown(d, &d.derivationRoot, ViewStyle::Graph));
        benchmark::DoNotOptimize(prevShown(d, owner, ViewStyle::Graph));
    }
    state.counters["lines"] = double(d.lineCounter - 1);
}
BENCHMARK(GraphViewStepsInALargeDerivation)->Unit(benchmark::kMicrosecond);

// The text of one row of the window, for the first line and for the
// deepest one of 7,000 nested ∨-eliminations (about 48,000 lines), in the
// Short, Full and Graph views (0, 1, 2): drawing a row must not cost more
// deep down. deep:2 is the deepest line seen from the outermost
// subderivation (whose bar is shaded in its row), the rest from the deepest.
void RowText(benchmark::State& state) {
    static Builder* b = [] {
        auto* built = new Builder;
        Derivation& d = built->nec.d;
        built->nec.problem({"P(a) ∨ Q(a)"}, "R(a)");
        DerivationLine* premise = d.firstLine();
        for (int i = 0; i < 7000; ++i) {
            built->apply(kOrE, premise);
            d.enterSubderivation();
        }
        return built;
    }();
    Derivation& d = b->nec.d;
    const DerivationLine* line = d.firstLine();
    if (state.range(0) >= 1)
        for (const DerivationLine* l = line; l; l = d.nextInDisplay(l))
            if (l->depth() > line->depth()) line = l;
    // Range 2: the current subderivation the outermost one, left to and
    // entered again down to the deepest afterwards.
    std::vector<DerivationLine*> path;
    if (state.range(0) == 2)
        while (d.currentOwner()->owner != &d.derivationRoot) {
            path.push_back(d.currentOwner());
            d.leaveSubderivation();
        }
    const ViewStyle style = std::array{ViewStyle::Short, ViewStyle::Full, ViewStyle::Graph}[std::size_t(state.range(1))];
    // As wide as the window's rows.
    for (auto _ : state) benchmark::DoNotOptimize(lineText(b->nec.fc, d, line, style, 78));
    for (auto o = path.rbegin(); o != path.rend(); ++o) {
        d.setCurrent(*o);
        d.enterSubderivation();
    }
    state.counters["depth"] = double(line->depth());
    state.counters["lines"] = double(d.lineCounter - 1);
}
BENCHMARK(RowText)->ArgNames({"deep", "view"})->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// The resident size of the process: the pages the heap's chunks and the
// engine's other structures have been written to.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE));
}

// What a line costs, all it brings with it (its formula, its hypothesis
// list, its filing in the index of the lines in reach) counted: heap bytes
// and resident growth per line, from the problem set up to about 48,000
// lines, for the nested blocks of the replay benchmarks (range 0) and for
// 7,000 nested ∨-eliminations (range 1).
void MemoryPerLine(benchmark::State& state) {
    for (auto _ : state) {
        Builder b;
        Derivation& d = b.nec.d;
        if (state.range(0) == 0) bench::blocksProblem(b.nec);
        else b.nec.problem({"P(a) ∨ Q(a)"}, "R(a)");
        const int linesBefore = d.lineCounter;
        const std::size_t heapBefore = b.nec.fc.heap.used();
        const double residentBefore = residentBytes();
        if (state.range(0) == 0) {
            bench::typeNestedBlocks(b.nec, 30000);
        } else {
            DerivationLine* premise = d.firstLine();
            for (int i = 0; i < 7000; ++i) {
                b.apply(kOrE, premise);
                d.enterSubderivation();
            }
        }
        const double lines = d.lineCounter - linesBefore;
        state.counters["lines"] = lines;
        state.counters["heap_B_per_line"] = double(b.nec.fc.heap.used() - heapBefore) / lines;
        state.counters["resident_B_per_line"] = (residentBytes() - residentBefore) / lines;
        state.counters["sizeof_line"] = double(sizeof(DerivationLine));
    }
}
BENCHMARK(MemoryPerLine)->ArgName("nested_or")->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
