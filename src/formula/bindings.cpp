#include "formula/bindings.h"

#include <algorithm>

namespace vtx {

namespace {

// Rows: the demanded kind 0, 2, 3, 4, 5; columns: the stored kind 0, 2, 3,
// 4, 5 and any other. A demand of 0 leaves any other stored kind as it is,
// a demand of 8 always wins and every other demand conflicts.
constexpr std::uint8_t kKeep = 0xFF;
constexpr std::uint8_t kRowKinds[] = {0, 2, 3, 4, 5};
constexpr std::uint8_t kCombined[5][6] = {
    {0, 2, 3, 4, 5, kKeep},
    {2, 2, 9, 9, 9, 9},
    {3, 9, 3, 4, 5, 9},
    {4, 9, 4, 4, 5, 9},
    {5, 9, 5, 5, 5, 9},
};

int columnOf(std::uint8_t stored) {
    switch (stored) {
        case 0: return 0;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 4;
        default: return 5;
    }
}

}  // namespace

std::uint8_t combineBindingKinds(std::uint8_t demanded, std::uint8_t stored) {
    if (demanded == bindingKind::NoValue) return bindingKind::NoValue;
    const std::uint8_t* row = std::find(std::begin(kRowKinds), std::end(kRowKinds), demanded);
    if (row == std::end(kRowKinds)) return bindingKind::Conflict;
    std::uint8_t combined = kCombined[row - std::begin(kRowKinds)][columnOf(stored)];
    return combined == kKeep ? stored : combined;
}

void BindingTable::cutBack(int n) { count_ = std::clamp(n, 0, count_); }

void BindingTable::setCount(int n) { count_ = std::clamp(n, 0, kCapacity); }

int BindingTable::find(const NameEntry* name) const {
    for (int i = 1; i <= count_; ++i)
        if (entries_[std::size_t(i)].name == name) return i;
    return 0;
}

Result<bool> BindingTable::bindName(NameEntry* name, std::uint8_t kind, FormulaTree value) {
    if (int i = find(name)) {
        Binding& b = entries_[std::size_t(i)];
        b.bindingKind = combineBindingKinds(kind, b.bindingKind);
        return treesEqual(b.value, value);
    }
    if (count_ >= kCapacity) return Result<bool>::failed(Diagnostic(err::RuleTooComplex));
    entries_[std::size_t(++count_)] = Binding{name, kind, value, {}};
    return true;
}

FormulaTree BindingTable::boundValue(const NameEntry* name) const {
    int i = find(name);
    return i ? entries_[std::size_t(i)].value : nullptr;
}

std::optional<Diagnostic> BindingTable::insertBinding(int position, NameEntry* name) {
    if (count_ >= kCapacity) return Diagnostic(err::RuleTooComplex);
    position = std::clamp(position, 1, count_ + 1);
    for (int i = count_; i >= position; --i) entries_[std::size_t(i + 1)] = entries_[std::size_t(i)];
    ++count_;
    entries_[std::size_t(position)] = Binding{name, bindingKind::None, nullptr, {}};
    return std::nullopt;
}

void BindingTable::deleteBinding(int position) {
    if (position < 1 || position > count_) return;
    for (int i = position; i < count_; ++i) entries_[std::size_t(i)] = entries_[std::size_t(i + 1)];
    --count_;
}

void BindingTable::setBinding(int position, std::uint8_t kind, FormulaTree value) {
    if (position < 1 || position > count_) return;
    entries_[std::size_t(position)].bindingKind = kind;
    entries_[std::size_t(position)].value = value;
}

}  // namespace vtx
