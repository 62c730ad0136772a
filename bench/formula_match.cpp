// Matching a rule pattern with three metaformulas, (A & B) ⊃ (C ⊃ A),
// against formulas of about 10, 100, 1,000 and 10,000 nodes, and
// instantiating the conclusion C ⊃ (B & A) with the bindings. The repeated A
// makes the match compare a quarter of the target, so both costs grow with
// the size of the target.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "formula/example_logic.h"
#include "formula/matching.h"
#include "formula/tree.h"

namespace {

using vtx::FormulaTree;
using vtx::TermNode;
using vtx::testing::ExampleLogic;

struct MatchBench {
    ExampleLogic logic;
    FormulaTree pattern = nullptr;
    FormulaTree conclusion = nullptr;
    FormulaTree target = nullptr;
    int nodes = 0;

    explicit MatchBench(int wanted) {
        logic.cls('C', vtx::NameKind::MetaFormula);
        pattern = logic.parse("(A & B) ⊃ (C ⊃ A)");
        conclusion = logic.parse("C ⊃ (B & A)");
        atom = logic.parse("P x");
        conjunction = &logic.entry("&");
        implication = pattern->name;
        // Four conjunctions of k atoms (3k - 1 nodes each) and three
        // connectives: 12k - 1 nodes.
        int k = std::max(1, (wanted + 7) / 12);
        TermNode* a = balanced(k);
        target = node(implication, node(conjunction, a, balanced(k)),
                      node(implication, balanced(k), vtx::copyTree(logic.heap, a)));
        nodes = count(target);
    }

    bool match() {
        logic.fc.bindings.clear();
        return vtx::matchTrees(logic.fc, pattern, target, false);
    }

private:
    FormulaTree atom = nullptr;
    vtx::NameEntry* conjunction = nullptr;
    vtx::NameEntry* implication = nullptr;

    TermNode* node(vtx::NameEntry* name, TermNode* left, TermNode* right) {
        left->next = right;
        return logic.heap.make<TermNode>(left, nullptr, name, std::uint8_t{1}, std::uint8_t{1});
    }

    // A balanced conjunction of k copies of P x.
    TermNode* balanced(int k) {
        if (k == 1) return vtx::copyTree(logic.heap, atom);
        return node(conjunction, balanced(k / 2), balanced(k - k / 2));
    }

    static int count(const TermNode* n) {
        int c = 1;
        for (const TermNode* k = n->child; k; k = k->next) c += count(k);
        return c;
    }
};

void setCounters(benchmark::State& state, int nodes) {
    state.counters["nodes"] = nodes;
    state.counters["ns_per_node"] = benchmark::Counter(double(nodes) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Match(benchmark::State& state) {
    MatchBench b(int(state.range(0)));
    for (auto _ : state) {
        if (!b.match()) {
            state.SkipWithError("the pattern does not match");
            break;
        }
    }
    setCounters(state, b.nodes);
}

void Instantiate(benchmark::State& state) {
    MatchBench b(int(state.range(0)));
    if (!b.match()) {
        state.SkipWithError("the pattern does not match");
        return;
    }
    vtx::Heap& heap = b.logic.heap;
    for (auto _ : state) {
        vtx::Heap::Mark mark = heap.mark();
        TermNode* result = vtx::copyTree(heap, b.conclusion);
        vtx::instantiate(heap, b.logic.fc.bindings, result, vtx::InstantiateScope::AllLeaves);
        benchmark::DoNotOptimize(result);
        heap.release(mark);
    }
    setCounters(state, b.nodes);
}

BENCHMARK(Match)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(Instantiate)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
