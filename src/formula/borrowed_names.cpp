#include "formula/borrowed_names.h"

namespace vtx {

BorrowedNames::BorrowedNames(FormulaContext& fc)
    : fc_(fc),
      savedNames_(fc.symbols.names),
      savedCache_(fc.symbols.tempNameCache),
      savedVars_(fc.symbols.tempVarCounter),
      savedFunctions_(fc.symbols.tempFunctionCounter),
      mark_(fc.heap.mark()),
      showNow_(std::move(fc.errors.showNow)) {
    // Nothing may be drawn while the names are borrowed (the heap's warning
    // would redraw the derivation).
    fc_.errors.showNow = nullptr;
}

BorrowedNames::~BorrowedNames() {
    fc_.heap.release(mark_);
    fc_.symbols.names = savedNames_;
    fc_.symbols.tempNameCache = savedCache_;
    fc_.symbols.tempVarCounter = savedVars_;
    fc_.symbols.tempFunctionCounter = savedFunctions_;
    fc_.errors.showNow = std::move(showNow_);
}

}  // namespace vtx
