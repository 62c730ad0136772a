// Building a large derivation with no drawing: the cost of a step must not
// grow with the derivation. Nested backward steps (∨-elimination inside the
// subderivation the last one opened), forward steps with Generalization from
// a premise of the top level while working inside a subderivation, and
// single applications on heap memory never touched before; and the Graph
// view's steps over the plain lines of a large derivation.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "engine/nec_logic.h"
#include "fixed_premise.h"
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
            if (l->depth > line->depth) line = l;
    DerivationLine* const deepest = d.currentOwner;
    if (state.range(0) == 2)
        while (d.currentOwner->owner != &d.derivationRoot) d.currentOwner = d.currentOwner->owner;
    const ViewStyle style = std::array{ViewStyle::Short, ViewStyle::Full, ViewStyle::Graph}[std::size_t(state.range(1))];
    // As wide as the window's rows.
    for (auto _ : state) benchmark::DoNotOptimize(lineText(b->nec.fc, d, line, style, 78));
    d.currentOwner = deepest;
    state.counters["depth"] = double(line->depth);
    state.counters["lines"] = double(d.lineCounter - 1);
}
BENCHMARK(RowText)->ArgNames({"deep", "view"})->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
