// The formula language of one program: the symbol table and the shared
// printer, with the error byte and the heap they report to and allocate from.
#pragma once

#include "formula/errors.h"
#include "formula/heap.h"
#include "formula/names.h"
#include "formula/printer.h"

namespace vtx {

struct FormulaContext {
    FormulaContext(ErrorState& errors, Heap& heap) : errors(errors), heap(heap), symbols(errors) {}
    FormulaContext(const FormulaContext&) = delete;
    FormulaContext& operator=(const FormulaContext&) = delete;

    ErrorState& errors;
    Heap& heap;
    SymbolTable symbols;
    Printer printer;
};

}  // namespace vtx
