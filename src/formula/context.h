// The formula language of one program: the symbol table and the shared
// printer, with the error hook and the heap they report to and allocate from,
// and the state the matcher shares with the rule engine for one rule
// application.
#pragma once

#include <functional>

#include <vector>

#include "formula/bindings.h"
#include "formula/errors.h"
#include "formula/heap.h"
#include "formula/matching.h"
#include "formula/names.h"
#include "formula/printer.h"
#include "formula/switches.h"

namespace vtx {

struct FormulaContext {
    FormulaContext(ErrorState& errors, Heap& heap) : errors(errors), heap(heap) {
        printer.switches = &switches;
    }
    FormulaContext(const FormulaContext&) = delete;
    FormulaContext& operator=(const FormulaContext&) = delete;

    ErrorState& errors;
    Heap& heap;
    SymbolTable symbols;
    // The program's switches (Unification for matching, the alias view for
    // the printer, the rest for the engine and the shell).
    Switches switches;
    Printer printer;

    // Filled by matching, read by instantiation; emptied by the engine at
    // the start of each rule application.
    BindingTable bindings;
    // The unification equations; equationCount is set by the engine.
    EquationTable equations;
    // Whether a term unified with a temporary variable may contain free
    // variables at all; set by global substitution.
    bool allowFreeInUnified = true;
    // The variables the rule being applied names as its strong variables
    // stand for (its eigenvariables): a local substitution that puts one of
    // them for a variable renames that variable, and may not merge it with a
    // free occurrence of its own. Set by the engine for one application.
    std::vector<const NameEntry*> renamingValues;
    // Asked when a local substitution is refused only because a quantifier
    // of its body binds a variable of the term put in: true has that
    // quantifier's variable renamed to a fresh one of its class and the
    // substitution carried out. Unset, the refusal stands (error 33).
    std::function<bool(const NameEntry& bound)> renameCapturing;
};

}  // namespace vtx
