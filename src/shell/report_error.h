// The error reporter: shows the pending error's message in a message box
// titled " Ошибка #<n> " with one " Ok " button, then clears the error and
// the title. Nothing happens while no error is pending.
#pragma once

#include "formula/errors.h"
#include "tui/kit.h"

namespace vtx {

void ReportError(Kit& kit, ErrorState& errors);

}  // namespace vtx
