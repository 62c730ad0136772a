// The matcher: a rule's pattern against a formula of the derivation.
//
// Matching walks pattern and target together. Schematic names of the
// pattern (metaformulas, metaterms, temporary variables and, with the mode
// flag set, individual variables) are bound to the target subtree they meet
// (BindingTable); a temporary variable on the target side is bound to the
// pattern's subtree instead. A metaformula or metaterm letter on the target
// side is a constant of the derivation and matches only itself. With the "Unification" preference on and
// equations being collected, temporary variables of both sides are unified:
// each accepted pair (variable, term) is an equation of the EquationTable,
// kept until the engine releases the heap.
//
// Failure is no error: matchTrees answers false and sets equationCount back;
// the bindings of a partly successful match stay, and the caller cuts the
// binding table back or empties it.
#pragma once

#include <array>
#include <cstdint>

#include "formula/term.h"

namespace vtx {

struct FormulaContext;

struct Equation {
    TermNode* variable = nullptr;  // a copy of a TempVar node
    std::uint8_t kind = 3;
    TermNode* term = nullptr;      // a copy of the term it equals
};

struct EquationTable {
    static constexpr int kCapacity = 99;
    std::array<Equation, kCapacity + 1> entries{};  // entry 0 unused
    // The index of the next free entry; 0 when no equations are collected.
    int equationCount = 0;

    Equation& operator[](int i) { return entries[std::size_t(i)]; }
    const Equation& operator[](int i) const { return entries[std::size_t(i)]; }
};

// What classifyPair answers besides the binding kinds 2 to 5.
namespace pairClass {
inline constexpr std::uint8_t Descend = 0;
inline constexpr std::uint8_t Accept = 8;
inline constexpr std::uint8_t Fail = 9;
}  // namespace pairClass

// Whether a node is a schematic name: MetaFormula, MetaTerm, TempVar, or
// IndivVar while the mode is set.
bool isSchematic(const TermNode* node, bool mode);

// How a pattern node p meets a target node t (or none): descend into the
// children (0), bind p's name with that kind (2 to 5), accept (8) or fail
// (9). When the target side holds a temporary variable (or, with the mode,
// an individual one) and the pattern side no schematic name, p and t are
// exchanged and the mode is cleared, so the caller binds the right name. A
// temporary variable met while unifying is unified here (an accepted
// unification answers 3 and binds nothing).
std::uint8_t classifyPair(FormulaContext& fc, TermNode*& p, TermNode*& t, bool& mode);

// Matches a pattern against a target (or none, which every pattern matches,
// entering its schematic names without values: false then only when the
// binding table has no room for one of them, error 11).
bool matchTrees(FormulaContext& fc, TermNode* p, TermNode* t, bool mode);

}  // namespace vtx
