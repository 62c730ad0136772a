// Parse + print + compact round trips over formulas of about 20, 60 and 200
// bytes in the small example logic of the formula tests.
#include <benchmark/benchmark.h>

#include "formula/example_logic.h"

namespace {

using vtx::testing::ExampleLogic;
using vtx::testing::T;

const char* const kFormulas[] = {
    "∀ x (P x ⊃ Q(x, y))",
    "(∀ x (P x ⊃ Q(x, y)) & ¬ P z) ⊃ (∃ (y) Q(f(x, y), y) & P x)",
    "(∀ x (P x ⊃ Q(x, y)) & ¬ P z) ⊃ (∃ (y) Q(f(x, y), y) & P x) & "
    "(∀ y (Q(y, f(z, x)) ⊃ ¬ ¬ P y) ⊃ (∃ (x, z) (Q(x, z) & P f(z, z)))) & "
    "¬ (P x1 & P y1 ⊃ Q(x1, y1)) & ∀ z1 (P z1 ⊃ Q(f(z1, x1), f(y1, z1)) & (A ⊃ B))",
};

void RoundTrip(benchmark::State& state) {
    ExampleLogic logic;
    const std::string text = T(kFormulas[state.range(0)]);
    std::size_t bytes = 0;
    for (auto _ : state) {
        vtx::Heap::Mark mark = logic.heap.mark();
        vtx::FormulaTree tree =
            vtx::parseFormula(logic.fc, text, logic.current(), true, vtx::SyntacticCategory::Formula).value;
        if (!tree) {
            state.SkipWithError("formula does not parse");
            break;
        }
        bytes += vtx::formulaText(logic.fc.printer, tree).size();
        logic.heap.release(mark);
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["bytes"] = double(text.size());
    state.counters["ns_per_byte"] = benchmark::Counter(double(text.size()) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(RoundTrip)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
