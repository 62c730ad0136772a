// The formula parser in several logics: any text gives a tree or an error,
// and a tree printed parses back to the same tree (brackets aside: the
// printer writes only those the priorities need), which prints the same.
//
// The first byte chooses the logic, the syntactic category and whether
// temporary names are allowed; the rest is the text.
#include <memory>
#include <vector>

#include "engine/session.h"
#include "formula/example_logic.h"
#include "formula/printer.h"
#include "formula/tree.h"
#include "fuzz_support.h"

using namespace vtx;

namespace {

struct LoadedLogic : Session {
    explicit LoadedLogic(const std::string& file) {
        FileSystem files(hostPlacesOfThisProcess());
        loadLogic(files, file);
    }
};

struct Logics {
    std::vector<std::unique_ptr<LoadedLogic>> loaded;
    testing::ExampleLogic example;

    Logics() {
        for (const std::string& file : {fuzz::installTree() + "/logd/nec.vtx",
                                        std::string(VTX_FIXTURES) + "/engine/implication.vtx",
                                        std::string(VTX_FIXTURES) + "/tools/broken.vtx"})
            loaded.push_back(std::make_unique<LoadedLogic>(file));
        example.errors.showNow = [](int) {};
    }
    std::size_t count() const { return loaded.size() + 1; }
    FormulaContext& operator[](std::size_t i) { return i < loaded.size() ? loaded[i]->fc : example.fc; }
};

// An operator whose number of arguments is not fixed (one the logic
// declares so, or a new name such as "∀0" or "¬0" of an operator's letter
// that a rule text brings in — a typed formula may not) prints its
// arguments as "x,y" without brackets, which reads back otherwise: such
// trees are left out of the round trip.
bool hasUnfixedOperator(const TermNode* node) {
    for (; node; node = node->next) {
        const NameKind kind = node->name ? node->name->kind : NameKind::NoMeaning;
        if ((kind == NameKind::Connective || kind == NameKind::Quantifier) &&
            (node->name->arity >= kArityUnfixed || node->name->rightArity >= kArityUnfixed))
            return true;
        if (hasUnfixedOperator(node->child)) return true;
    }
    return false;
}

// A local substitution stands only in rule texts, which are shown but never
// read back: in a derivation line every one has been carried out (or, with
// a chosen occurrence, replaced) before the line exists, so none reaches a
// file. The printer writes its arguments as it writes every operator's,
// which for nested ones does not always read back: such trees are left out
// too.
bool hasLocalSubstitution(const TermNode* node) {
    for (; node; node = node->next) {
        if (node->name && node->name->kind == NameKind::LocalSubst) return true;
        if (hasLocalSubstitution(node->child)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Logics logics;
    if (size < 1 || size > 1 + Printer::kMaxText) return -1;
    FormulaContext& fc = logics[data[0] % logics.count()];
    const bool temporaries = data[0] & 0x10;
    const auto category = SyntacticCategory((data[0] >> 5) & 7);
    const std::string text(fuzz::bytesOf(data + 1, size - 1));

    // Whatever a parse adds is taken away again, so every input meets the
    // logic as it was loaded.
    SymbolTable& st = fc.symbols;
    const Heap::Mark mark = fc.heap.mark();
    const int names = st.names.currentNameCount;
    const auto tempVars = st.tempVarCounter;
    const auto tempFunctions = st.tempFunctionCounter;

    FormulaTree first = parseFormula(fc, text, st.names.currentNameCount, temporaries, category).value;
    if (first && !hasUnfixedOperator(first) && !hasLocalSubstitution(first)) {
        fc.printer.clear();
        fc.printer.printTree(nullptr, first);
        // Text cut at the printer's limit is not the whole formula.
        const bool whole = fc.printer.text().size() < Printer::kMaxText;
        fc.printer.compact();
        const std::string printed(fc.printer.text());
        if (whole) {
            Result<FormulaTree> again = parseFormula(fc, printed, st.names.currentNameCount, true, category);
            FormulaTree second = again.value;
            if (!second || !treesEqual(first, second))
                std::fprintf(stderr, "text: %s\nprinted: %s\nerror: %d\n", internalToUtf8(text).c_str(),
                             internalToUtf8(printed).c_str(), again.error ? again.error->code : 0);
            VTX_FUZZ_CHECK(second, "a printed formula parses");
            VTX_FUZZ_CHECK(treesEqual(first, second), "a printed formula parses back to the same tree");
            VTX_FUZZ_CHECK(formulaText(fc.printer, second) == printed, "and prints the same");
        }
    }
    fc.heap.release(mark);
    st.resetCurrentNames(names);
    st.tempVarCounter = tempVars;
    st.tempFunctionCounter = tempFunctions;
    return 0;
}
