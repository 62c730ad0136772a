// Inference rules: the compiled form of a rule text, the table of the
// logic's rules, the compiler and the one-line rendering for the rule list.
//
// A rule text is a premise side, the arrow ⇒, and up to four conclusion
// groups separated by "/" (all must be proved) or "|" (alternatives). A
// turnstile ⊢ on the premise side makes a backward rule: the element after
// it is the goal pattern; in a backward rule's group the formulas before ⊢
// are assumptions and the one after it the subgoal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "formula/context.h"
#include "formula/diagnostic.h"
#include "formula/fixed_text.h"

namespace vtx {

enum class RuleKind : std::uint16_t {
    Backward = 0,
    Forward = 1,
    GlobalSubstitutionRule = 2,
    ForwardMarked = 3,
    BackwardMarked = 4,
};

// The kind a rule behaves as: a marked rule as its unmarked kind.
constexpr RuleKind behaviour(RuleKind k) {
    return k == RuleKind::ForwardMarked ? RuleKind::Forward : k == RuleKind::BackwardMarked ? RuleKind::Backward : k;
}

inline constexpr int kMaxConclusionGroups = 4;
inline constexpr int kMaxStrongVars = 4;
inline constexpr int kMaxNonFreePairs = 4;

// A list of formulas: a nameless head whose child is the first element, the
// elements chained through next.
using FormulaList = TermNode*;

struct InferenceRule {
    RuleKind kind = RuleKind::Forward;
    std::array<NameEntry*, kMaxStrongVars> strongVars{};
    std::array<NameEntry*, kMaxNonFreePairs> nonFreeFormulas{};
    std::array<NameEntry*, kMaxNonFreePairs> nonFreeVars{};
    FixedText<10> name;
    FixedText<10> anal;
    FormulaList premiseSide = nullptr;
    std::array<FormulaList, kMaxConclusionGroups> conclusionGroups{};
    std::uint8_t alternatives = 0;

    int groupCount() const;
};

inline constexpr int kRuleSlots = 48;

struct RuleTable {
    // Slot 0 is the work slot the compiler builds into; 1..48 hold the rules.
    std::array<InferenceRule*, kRuleSlots + 1> slots{};

    InferenceRule* operator[](int i) const { return i >= 0 && i <= kRuleSlots ? slots[std::size_t(i)] : nullptr; }
    void clear() { slots.fill(nullptr); }
};

// Compiles a rule text (escapes already decoded) into the slot; none when it
// compiled. On failure the result is the error (a formula's with its offset
// in the rule text), the slot is empty, and nothing the attempt allocated or
// added to the rule names remains. A slot outside 0..48 fails as error 12.
std::optional<Diagnostic> compileRule(FormulaContext& fc, RuleTable& table, int slot, std::string_view text);

// Appends the rule as one line to the printer's text: the premises, "⇒ ",
// the groups separated by "/ " or "| ". An empty slot adds nothing.
void renderRule(Printer& printer, const InferenceRule* rule);

}  // namespace vtx
