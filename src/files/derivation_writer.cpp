#include "files/derivation_writer.h"

#include <string>

#include "files/formula_round_trip.h"
#include "formula/printer.h"
#include "logic/escaped_line.h"
#include "platform/atomic_file.h"

namespace vtx {

namespace {

constexpr std::string_view kProtocolText = "protocol";
constexpr std::string_view kTreeText = " ";

char groupKind(const DerivationLine& line) {
    if (line.firstChild) return 1;
    if (!line.next) return 2;
    return 0;
}

bool writeNumber(HostFile& file, int n) { return file.writeLine(std::to_string(n)); }

bool writeGroup(HostFile& file, char kind, std::string_view formula, std::uint8_t gap, int number,
                std::string_view justification, const std::array<int, kMaxReferences>& refs) {
    bool ok = file.writeLine(std::string_view(&kind, 1)) && writeEscapedLine(file, formula);
    char gapByte = char(gap ? 1 : 0);
    ok = ok && file.writeLine(std::string_view(&gapByte, 1)) && writeNumber(file, number) &&
         writeEscapedLine(file, justification);
    for (int r : refs) ok = ok && writeNumber(file, r);
    return ok;
}

}  // namespace

const DerivationLine* unexpressibleLine(const Derivation& derivation) {
    for (const DerivationLine* l = derivation.firstLine(); l; l = derivation.nextInDisplay(l))
        if ((l->firstChild && !l->next) || (l->number == 0 && !(l->justification.text == justification::axiom())))
            return l;
    return nullptr;
}

const DerivationLine* unexpressibleLine(const Engine& engine) {
    const Derivation& d = engine.derivation;
    if (const DerivationLine* line = unexpressibleLine(d)) return line;
    Printer& printer = engine.fc.printer;
    for (const DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
        if (l->justification.text == justification::axiom()) continue;
        printer.clear();
        printer.printTree(nullptr, l->formula);
        if (printer.text().size() >= Printer::kMaxText) return l;
        if (plainFormulaText(printer, l->formula).size() > Printer::kMaxText) return l;
    }
    // Each formula must read back, in the order of the file, as it is.
    std::vector<const DerivationLine*> lines;
    std::vector<const TermNode*> trees;
    for (const DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
        if (l->justification.text == justification::axiom() || l->firstChild) continue;
        lines.push_back(l);
        trees.push_back(l->formula);
    }
    const SymbolTable& symbols = engine.fc.symbols;
    int notKept = firstFormulaNotKept(engine.fc, trees, symbols.tempVarCounter, symbols.tempFunctionCounter);
    if (notKept >= 0) return lines[std::size_t(notKept)];
    return nullptr;
}

bool writeDerivationText(HostFile& file, const Engine& engine, DerivationEnd end) {
    const Derivation& d = engine.derivation;
    const SymbolTable& symbols = engine.fc.symbols;
    bool ok = file.writeLine(std::string_view(engine.title.saveId).substr(0, 20)) &&
              writeNumber(file, symbols.tempVarCounter) && writeNumber(file, symbols.tempFunctionCounter);
    for (const DerivationLine* l = d.firstLine(); ok && l; l = d.nextInDisplay(l)) {
        if (l->justification.text == justification::axiom()) continue;
        std::array<int, kMaxReferences> refs{};
        for (int r = 0; r < kMaxReferences; ++r) {
            const DerivationLine* ref = l->justification.refs[std::size_t(r)];
            refs[std::size_t(r)] = ref ? ref->number : 0;
        }
        ok = writeGroup(file, groupKind(*l), plainFormulaText(engine.fc.printer, l->formula), l->gap(), l->number,
                        l->justification.text.view(), refs);
    }
    return ok && writeGroup(file, 0, end == DerivationEnd::Protocol ? kProtocolText : kTreeText, 0, 0, "", {});
}

WriteResult WriteDerivation(FileSystem& files, std::string_view dosPath, const Engine& engine, DerivationEnd end) {
    if (const DerivationLine* line = unexpressibleLine(engine))
        return {WriteStatus::NotExpressible, 0, line->number};
    AtomicFile out(files, dosPath, Naming::NameItself);
    if (!out.isOpen()) {
        ReplaceResult r = out.commit();
        return {WriteStatus::NoTemporaryFile, r.hostError, 0};
    }
    if (!writeDerivationText(out.file(), engine, end)) {
        int error = out.file().error();
        out.discard();
        return {WriteStatus::Failed, error, 0};
    }
    ReplaceResult r = out.commit();
    if (!r.ok()) return {r.status == ReplaceStatus::NoTemporaryFile ? WriteStatus::NoTemporaryFile : WriteStatus::Failed,
                         r.hostError, 0};
    return {};
}

}  // namespace vtx
