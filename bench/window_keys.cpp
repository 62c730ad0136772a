// Keys in the derivation window of a deeply nested derivation: 7,000
// ∨-eliminations each inside the last one's second subderivation (about
// 49,000 lines, the current subderivation the deepest), in the Full, Graph
// and Short views (0, 1, 2). Ctrl+End from the first line against Ctrl+Home
// from the last, and Down then Up next to the last line against the same
// next to the first, each with the window drawn again as the program does:
// a key at the bottom must not cost more than the same key at the top.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "engine/nec_logic.h"
#include "fixed_premise.h"
#include "shell/derivation_window.h"
#include "tui/tui_test_kit.h"

namespace {

using namespace vtx;

struct NestedWindow {
    testing::NecLogic nec{VTX_INSTALL_TREE, std::size_t(1) << 31};
    test::TestKit t;
    DerivationWindow window{t.kit, nec.fc, nec.d, nec.flags};

    NestedWindow() {
        Derivation& d = nec.d;
        nec.problem({"P(a) ∨ Q(a)"}, "R(a)");
        DerivationLine* premise = d.firstLine();
        bench::FixedPremise dialogue;
        for (int i = 0; i < 7000; ++i) {
            dialogue.line = premise;
            dialogue.chosen = false;
            nec.applyRule(11, dialogue);
            d.enterSubderivation();
        }
        window.SetUpScreen();
    }
    void keys(const char* keys) {
        t.backend.press(std::string(keys) + " Esc");
        ReadCommand(window.context(), window.list());
    }
};

NestedWindow& nested(ViewStyle style) {
    static std::unique_ptr<NestedWindow> w = std::make_unique<NestedWindow>();
    w->window.SetViewStyle(style);
    return *w;
}

ViewStyle styleOf(const benchmark::State& state) {
    return std::array{ViewStyle::Full, ViewStyle::Graph, ViewStyle::Short}[std::size_t(state.range(0))];
}

// Arg bottom:1 is Ctrl+End from the first line, bottom:0 Ctrl+Home from the last.
void Jump(benchmark::State& state) {
    NestedWindow& w = nested(styleOf(state));
    const bool bottom = state.range(1) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        w.keys(bottom ? "Ctrl+Home" : "Ctrl+End");
        state.ResumeTiming();
        w.keys(bottom ? "Ctrl+End" : "Ctrl+Home");
    }
}

// Down and Up from the line before the last (bottom:1) or after the first.
void DownAndUp(benchmark::State& state) {
    NestedWindow& w = nested(styleOf(state));
    const bool bottom = state.range(1) == 1;
    w.keys(bottom ? "Ctrl+End Up" : "Ctrl+Home Down");
    for (auto _ : state) w.keys(bottom ? "Down Up" : "Up Down");
}

BENCHMARK(Jump)->ArgNames({"view", "bottom"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(DownAndUp)->ArgNames({"view", "bottom"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
