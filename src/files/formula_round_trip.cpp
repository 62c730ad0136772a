/*
 * Tests by a trial run whether printed formulas survive being read again, comparing texts rather
 * than trees. The formulas share one name table, so each is parsed with the names its predecessors
 * left.
 */
#include "files/formula_round_trip.h"

#include "formula/borrowed_names.h"
#include "formula/parser.h"
#include "formula/printer.h"

namespace vtx {

int firstFormulaNotKept(FormulaContext& fc, const std::vector<const TermNode*>& trees, std::uint16_t tempVars,
                        std::uint16_t tempFunctions) {
    std::vector<std::string> texts;
    texts.reserve(trees.size());
    // All texts are printed before the names are borrowed, because the parsing below changes the
    // table that the trees were built with.
    for (const TermNode* tree : trees) texts.push_back(plainFormulaText(fc.printer, tree));

    SymbolTable& symbols = fc.symbols;
    // Parsing settles the argument counts of some names and adds names: the
    // table is put back whole.
    BorrowedNames borrowed(fc);

    std::uint16_t region = symbols.names.axiomNameCount;
    symbols.tempVarCounter = tempVars;
    symbols.tempFunctionCounter = tempFunctions;
    int notKept = -1;
    for (std::size_t i = 0; i < texts.size() && notKept < 0; ++i) {
        FormulaTree again = parseFormula(fc, texts[i], region, true, SyntacticCategory::Formula).value;
        if (!again || plainFormulaText(fc.printer, again) != texts[i]) notKept = int(i);
    }
    return notKept;
}

}  // namespace vtx
