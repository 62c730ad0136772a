// The three views of a derivation in the derivation window, as texts: which
// lines each view shows, the text of a shown line (number, nesting bars,
// formula with its principal symbol marked), and the line panel's rows and
// right-aligned justification. The window itself only draws these texts.
//
// Texts are code page 866 with the text writer's control bytes: 0x01 and
// 0x02 around the marked part, 0xFF before a special symbol.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/derivation.h"

namespace vtx {

enum class ViewStyle : std::uint8_t { Full = 0, Short = 1, Graph = 2 };

inline constexpr char kMarkOn = '\x01';
inline constexpr char kMarkOff = '\x02';

// Whether the view shows the line: Full every line; Short the reachable
// lines, and of the owner lines only those of the current subderivation;
// Graph the owner lines and the gap lines.
bool shownInView(const Derivation& d, const DerivationLine* line, ViewStyle style);

// The next and the previous line the view shows, in display order; null at
// either end.
DerivationLine* nextShown(const Derivation& d, const DerivationLine* line, ViewStyle style);
DerivationLine* prevShown(const Derivation& d, const DerivationLine* line, ViewStyle style);
// The first and the last line the view shows; null when it shows none.
DerivationLine* firstShown(const Derivation& d, ViewStyle style);
DerivationLine* lastShown(const Derivation& d, ViewStyle style);

// The line's formula printed and compacted, its principal symbol (the
// symbol of the root) between 0x01 and 0x02.
std::string formatFormula(FormulaContext& fc, const DerivationLine* line);

// The text of a shown line in a view, for a row `width` columns wide: what
// would lie beyond it may be left out.
inline constexpr std::size_t kWholeRow = std::size_t(-1);
std::string lineText(FormulaContext& fc, const Derivation& d, const DerivationLine* line, ViewStyle style,
                     std::size_t width = kWholeRow);

// The line panel: the Short-view text broken into rows of at most `width`
// columns, each ending after a blank or bracket where one is near enough.
std::vector<std::string> panelRows(std::string_view text, int width);

// The justification as the panel shows it: its text, then "; " and the
// referenced lines ("first-last" for a referenced subderivation), then two
// blanks.
std::string justificationText(const DerivationLine* line);

}  // namespace vtx
