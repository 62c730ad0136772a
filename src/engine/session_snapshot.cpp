#include "engine/session_snapshot.h"

namespace vtx {

namespace {

// The symbol table's own nodes, which formulas point at by identity.
template <class Table>
auto markerNodes(Table& s) {
    return std::array{&s.leftBracketNode, &s.rightBracketNode, &s.turnstileNode,
                      &s.queryMarkerNode, &s.bangMarkerNode,   &s.plusMarkerNode};
}

template <class Table>
auto markerNames(Table& s) {
    return std::array{&s.turnstileName, &s.queryMarkerName, &s.bangMarkerName, &s.plusMarkerName};
}

}  // namespace

void SessionSnapshot::take(const Session& session) {
    const SymbolTable& symbols = session.fc.symbols;
    session.heap.copyTo(heap_);
    session.engine.derivation.copyTo(derivation_);
    layers_ = session.engine.layers;
    names_ = symbols.names;
    tempVarCounter_ = symbols.tempVarCounter;
    tempFunctionCounter_ = symbols.tempFunctionCounter;
    tempNameCache_ = symbols.tempNameCache;
    auto nodes = markerNodes(symbols);
    for (std::size_t i = 0; i < nodes.size(); ++i) markerNodes_[i] = *nodes[i];
    auto names = markerNames(symbols);
    for (std::size_t i = 0; i < names.size(); ++i) markerNames_[i] = *names[i];
    bindings_ = session.fc.bindings;
    equations_ = session.fc.equations;
    generalizeOn_ = session.switches.generalizeOn;
    autoMinimize_ = session.switches.autoMinimize;
    derivationComplete_ = session.flags.derivationComplete;
}

bool SessionSnapshot::restore(Session& session) const {
    if (!session.heap.restore(heap_)) return false;
    SymbolTable& symbols = session.fc.symbols;
    session.engine.derivation.restore(derivation_);
    session.engine.layers = layers_;
    // Reading a derivation resets the names only down to the axioms' ones:
    // those below stay as they are now, the ones after are the work's.
    const std::size_t kept = std::size_t(symbols.names.axiomNameCount) + 1;
    NameTable names = names_;
    std::copy(symbols.names.entries.begin(), symbols.names.entries.begin() + std::ptrdiff_t(kept), names.entries.begin());
    symbols.names = names;
    symbols.tempVarCounter = tempVarCounter_;
    symbols.tempFunctionCounter = tempFunctionCounter_;
    symbols.tempNameCache = tempNameCache_;
    auto nodes = markerNodes(symbols);
    for (std::size_t i = 0; i < nodes.size(); ++i) *nodes[i] = markerNodes_[i];
    auto markers = markerNames(symbols);
    for (std::size_t i = 0; i < markers.size(); ++i) *markers[i] = markerNames_[i];
    session.fc.bindings = bindings_;
    session.fc.equations = equations_;
    session.switches.generalizeOn = generalizeOn_;
    session.switches.autoMinimize = autoMinimize_;
    session.flags.derivationComplete = derivationComplete_;
    return true;
}

}  // namespace vtx
