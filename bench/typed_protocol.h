// A protocol typed once for the replay benchmarks, with the recording on,
// in blocks that nest: a backward rule opening two subderivations, Enter, a
// forward step that closes the first one, Leave, Enter into the second,
// forward steps there, and now and then Generalization switched on for one
// step. With VTX_BENCH_PROTOCOL_DIR set, each typed protocol is also kept
// there (protocol-<n>.prt), to time `vtxcheck --check` on it as a whole
// process.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/nec_logic.h"
#include "engine/rule_application.h"
#include "files/engine_protocol.h"
#include "files/protocol_recorder.h"
#include "platform/host_file_system.h"
#include "platform/program_path.h"

namespace vtx::bench {

enum { ImpE = 2, AndI = 4, OrE = 11 };

class Premises : public RuleDialogue {
public:
    std::vector<DerivationLine*> lines;
    std::size_t next = 0;
    PremiseAction nextPremiseAction(const PremiseSelection&) override {
        if (next < lines.size()) return PremiseAction::choose(lines[next++]);
        return PremiseAction::confirm();
    }
    FormulaTree askSubstitution(std::string_view, std::uint8_t, const NameEntry&) override { return nullptr; }
};

struct Recording {
    std::filesystem::path folder;
    std::string file;
    int applications = 0;

    Recording() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vtx-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder = pattern;
    }
    ~Recording() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// Types blocks until `wanted` applications are recorded.
inline std::unique_ptr<Recording> typeProtocol(int wanted) {
    auto r = std::make_unique<Recording>();
    vtx::testing::NecLogic nec(VTX_INSTALL_TREE, std::size_t(1) << 31);
    FileSystem files(hostPlacesOfThisProcess());
    Premises dialogue;
    ProtocolRecorder recorder(files, nec.switches);
    nec.setProtocol(std::make_unique<RecorderProtocol>(recorder, nec.fc));
    nec.problem({"P(a)", "P(a) ⊃ Q(a)", "P(a) ∨ R(a)"}, "Q(a)");
    Derivation& d = nec.d;
    DerivationLine* p = d.lineNumbered(2);
    DerivationLine* pImpliesQ = d.lineNumbered(3);
    DerivationLine* pOrR = d.lineNumbered(4);
    r->file = (r->folder / "protocol.prt").string();
    recorder.start(r->file, nec.engine);
    auto apply = [&](int rule, std::vector<DerivationLine*> premises) {
        dialogue.lines = std::move(premises);
        dialogue.next = 0;
        nec.applyRule(rule, dialogue);
        ++r->applications;
    };
    for (int block = 0; r->applications < wanted; ++block) {
        DerivationLine* goal = d.currentOwner->lastChild;
        apply(OrE, {pOrR});
        DerivationLine* first = goal->justification.refs[1];
        DerivationLine* second = goal->justification.refs[2];
        d.currentLine = first;
        nec.enterCommand();
        apply(ImpE, {p, pImpliesQ});
        nec.leaveCommand();
        d.currentLine = second;
        nec.enterCommand();
        for (int i = 0; i < 6; ++i) apply(AndI, {p, p});
        if (block % 50 == 49) {
            nec.setGeneralization(true);
            apply(AndI, {p, pImpliesQ});
            nec.setGeneralization(false);
        }
    }
    recorder.stop();
    if (const char* keep = std::getenv("VTX_BENCH_PROTOCOL_DIR")) {
        std::error_code ignored;
        std::filesystem::copy_file(r->file, std::filesystem::path(keep) / ("protocol-" + std::to_string(wanted) + ".prt"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return r;
}

}  // namespace vtx::bench
