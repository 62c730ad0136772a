#include "files/formula_round_trip.h"

#include "formula/parser.h"
#include "formula/printer.h"

namespace vtx {

std::vector<std::string> keptTexts(FormulaContext& fc, const std::vector<const TermNode*>& trees) {
    std::vector<std::string> texts;
    texts.reserve(trees.size());
    for (const TermNode* tree : trees) texts.push_back(plainFormulaText(fc.printer, tree));
    return texts;
}

int firstTextNotKept(FormulaContext& fc, const std::vector<std::string>& texts, std::uint16_t tempVars,
                     std::uint16_t tempFunctions) {
    SymbolTable& symbols = fc.symbols;
    // Parsing settles the argument counts of some names and adds names: the
    // table is put back whole.
    const NameTable savedNames = symbols.names;
    const auto savedCache = symbols.tempNameCache;
    const std::uint16_t savedVars = symbols.tempVarCounter;
    const std::uint16_t savedFunctions = symbols.tempFunctionCounter;
    const std::int8_t savedError = fc.errors.errorCode;
    const std::size_t savedOffset = fc.parseErrorOffset;
    const Heap::Mark mark = fc.heap.mark();
    // Nothing may be drawn while the names are borrowed.
    auto showNow = std::move(fc.errors.showNow);
    fc.errors.showNow = nullptr;

    std::uint16_t region = symbols.names.axiomNameCount;
    symbols.tempVarCounter = tempVars;
    symbols.tempFunctionCounter = tempFunctions;
    int notKept = -1;
    for (std::size_t i = 0; i < texts.size() && notKept < 0; ++i) {
        fc.errors.clear();
        FormulaTree again = parseFormula(fc, texts[i], region, true, SyntacticCategory::Formula);
        if (!again || fc.errors.pending() || plainFormulaText(fc.printer, again) != texts[i]) notKept = int(i);
    }

    fc.heap.release(mark);
    symbols.names = savedNames;
    symbols.tempNameCache = savedCache;
    symbols.tempVarCounter = savedVars;
    symbols.tempFunctionCounter = savedFunctions;
    fc.errors.errorCode = savedError;
    fc.parseErrorOffset = savedOffset;
    fc.errors.showNow = std::move(showNow);
    return notKept;
}

}  // namespace vtx
