// A forward rule applied N times to one derivation, with no drawing: how
// many applications a second, and how that changes as the derivation grows.
#include <benchmark/benchmark.h>

#include "engine/rule_application.h"
#include "formula/parser.h"
#include "formula/special_symbols.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"

namespace {

using namespace vtx;

// Chooses one fixed line for the single premise and confirms.
class FixedPremise : public RuleDialogue {
public:
    DerivationLine* line = nullptr;
    bool chosen = false;
    PremiseAction nextPremiseAction(const PremiseSelection&) override {
        if (chosen) return PremiseAction::confirm();
        chosen = true;
        return PremiseAction::choose(line);
    }
    FormulaTree askSubstitution(std::string_view, std::uint8_t, const NameEntry&) override { return nullptr; }
};

void ApplyForwardRule(benchmark::State& state) {
    ErrorState errors;
    Heap heap(errors, std::size_t(1) << 30);
    FormulaContext fc(errors, heap);
    Engine engine(fc);
    WorkFlags flags;
    FixedPremise dialogue;
    RuleEngine rules(engine, flags, dialogue);
    FileSystem files(hostPlacesOfThisProcess());
    loadLogic(engine, files, std::string(VTX_INSTALL_TREE) + "/logd/nec.vtx");
    const int andE1 = 6;
    Derivation& d = engine.derivation;
    auto parse = [&](const char* utf8) {
        return parseFormula(fc, utf8ToInternal(utf8), fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula);
    };
    const int n = int(state.range(0));
    for (auto _ : state) {
        d.clearDerivation();
        d.openInitialGap();
        d.setUpProblem({parse("P(a) ∧ Q(f(a, b))")}, parse("R(a)"));
        dialogue.line = d.firstLine();
        for (int i = 0; i < n; ++i) {
            dialogue.chosen = false;
            rules.applyRule(andE1);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["lines"] = double(d.lineCounter - 1);
}

BENCHMARK(ApplyForwardRule)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
