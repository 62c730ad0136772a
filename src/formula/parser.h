// The operator-priority parser that turns a line of text into a term tree.
//
// The grammar comes from the loaded logic: each name's kind, arity split and
// priority. The text is cut into tokens, operators are reduced from the
// highest effective priority down (each bracket level adds 100), and each
// operator gathers its arguments from its neighbours in the token list.
#pragma once

#include <cstdint>
#include <string_view>

#include "formula/context.h"
#include "formula/diagnostic.h"

namespace vtx {

inline constexpr std::size_t kMaxFormulaText = 255;

// The tree of a text of at most 255 bytes (a longer text is cut there), or
// the fault with its offset in the text; a text without tokens gives null
// and no error. New names go into the region that ends at `region`; on error
// the heap, the region counter and the temporary-name counters are restored.
Result<FormulaTree> parseFormula(FormulaContext& fc, std::string_view text, std::uint16_t& region, bool allowTemporary,
                         SyntacticCategory category);

// Whether the tree is the turnstile alone, which the text "⊢" parses to: the
// formula of a gap line, never a value typed for a rule nor a premise.
inline bool isTurnstileAlone(const FormulaContext& fc, const TermNode* tree) {
    return tree && !tree->child && tree->name == &fc.symbols.turnstileName;
}

}  // namespace vtx
