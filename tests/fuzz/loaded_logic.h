// A shipped logic loaded into an engine of its own, for the harnesses that
// read derivation files: the logic is the one whose SaveID the file's first
// line names (nec.vtx for any other), so that seeds written in every logic
// are read as the program reads them. Also a text of the derivation that
// shows everything a read may change.
#pragma once

#include <string>
#include <string_view>

#include "engine/session.h"
#include "formula/printer.h"
#include "fuzz_support.h"

namespace vtx::fuzz {

// The logic file for a derivation file's bytes.
inline std::string logicFor(std::string_view file) {
    std::string_view id = file.substr(0, file.find_first_of("\r\n"));
    const char* logic = "nec.vtx";
    if (id == "HIL-PC-1") logic = "hilbert.vtx";
    else if (id == "INT-ND-1") logic = "int.vtx";
    else if (id == "MOD-K-1") logic = "modal.vtx";
    else if (id == "EQ-ND-1") logic = "eq.vtx";
    return installTree() + "/logd/" + logic;
}

struct LoadedLogic : Session {
    Derivation& d = derivation;

    LoadedLogic(FileSystem& files, const std::string& path) {
        errors.showNow = [](int) {};
        LogicLoadReport report = loadLogic(files, path);
        VTX_FUZZ_CHECK(report.fileFound && report.rules.empty(), "a shipped logic loads");
    }

    // Every line in display order with its nesting, number, formula,
    // justification, references and gap; the position and the counters.
    std::string dump() {
        std::string out;
        for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
            for (DerivationLine* o = l->owner; o && o != &d.derivationRoot; o = o->owner) out += ' ';
            out += std::to_string(l->number) + " " + formulaText(fc.printer, l->formula) + " [" +
                   std::string(l->justification.text.view());
            for (DerivationLine* r : l->justification.refs) out += " " + (r ? std::to_string(r->number) : "-");
            out += l->gap() ? "] gap\n" : "]\n";
        }
        out += "current " + std::to_string(d.currentLine()->number) + " owner " + std::to_string(d.currentOwner()->number) +
               " next " + std::to_string(d.lineCounter) + " temps " + std::to_string(fc.symbols.tempVarCounter) + "/" +
               std::to_string(fc.symbols.tempFunctionCounter) + " names " +
               std::to_string(fc.symbols.names.currentNameCount) + "\n";
        return out;
    }
};

}  // namespace vtx::fuzz
