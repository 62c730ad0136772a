// The binding table: what matching has bound a rule's schematic names to.
//
// Matching enters a name with the kind of value its place demands and the
// target subtree it met there; instantiation reads the values back. The rule
// engine empties the table before each application and cuts it back when a
// premise is matched again; global substitution keeps one binding per
// temporary variable, with the variables its value must not contain free.
// Entries are numbered 1 to 100 behind a counter; a 101st is error 11.
#pragma once

#include <array>
#include <cstdint>

#include "formula/diagnostic.h"
#include "formula/term.h"
#include "formula/tree.h"

namespace vtx {

struct NameEntry;

// What a bound value must be. 2 to 5 are the values of SyntacticCategory.
namespace bindingKind {
inline constexpr std::uint8_t None = 0;            // no demand yet
inline constexpr std::uint8_t Formula = 2;
inline constexpr std::uint8_t Term = 3;
inline constexpr std::uint8_t IndivOrTempVar = 4;
inline constexpr std::uint8_t IndivVar = 5;
inline constexpr std::uint8_t NoValue = 8;          // needs no value
inline constexpr std::uint8_t Conflict = 9;         // conflicting demands
}  // namespace bindingKind

struct Binding {
    NameEntry* name = nullptr;
    std::uint8_t bindingKind = bindingKind::None;
    FormulaTree value = nullptr;
    // The variables a value unified with this name must not hold free (the
    // quantifier variables above the name's occurrences); set up by global
    // substitution. Not started means empty.
    WorkList forbiddenVariables;
    // Set by global substitution for a temporary variable whose value may
    // hold no free variable at all.
    bool closedOnly = false;
};

// The kind a binding gets when a name already bound with `stored` is met
// again with `demanded`.
std::uint8_t combineBindingKinds(std::uint8_t demanded, std::uint8_t stored);

class BindingTable {
public:
    static constexpr int kCapacity = 100;

    int count() const { return count_; }
    const Binding& operator[](int i) const { return entries_[std::size_t(i)]; }
    Binding& operator[](int i) { return entries_[std::size_t(i)]; }

    void clear() { count_ = 0; }

    // Forgets the bindings after the first n (n is clamped to 0..count).
    void cutBack(int n);

    // Makes only the first n entries visible, or shows hidden ones again;
    // n is clamped to 0..100. Hidden entries keep their contents.
    void setCount(int n);

    // Binds a name, or combines the kinds when it is bound already; then the
    // result is whether the stored value equals the new one. Error 11 when
    // the name is new and the table full.
    Result<bool> bindName(NameEntry* name, std::uint8_t kind, FormulaTree value);

    // The value of the first visible binding of the name, or null.
    FormulaTree boundValue(const NameEntry* name) const;

    // The index of the first visible binding of the name, or 0.
    int find(const NameEntry* name) const;

    // A new entry (name, kind 0, no value) at the position, clamped to
    // 1..count+1; the later entries move up. Error 11 and nothing else when
    // the table is full.
    [[nodiscard]] std::optional<Diagnostic> insertBinding(int position, NameEntry* name);

    // Removes the entry at the position; a position outside 1..count is ignored.
    void deleteBinding(int position);

    // Sets kind and value of a used entry; a position outside 1..count is ignored.
    void setBinding(int position, std::uint8_t kind, FormulaTree value);

private:
    std::array<Binding, kCapacity + 1> entries_{};  // entry 0 unused
    int count_ = 0;
};

}  // namespace vtx
