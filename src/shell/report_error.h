// The error reporter: shows the pending error's message in a message box
// titled " Ошибка #<n> " with one " Ok " button, then clears the error.
// Nothing happens while no error is pending.
#pragma once

#include "formula/diagnostic.h"
#include "formula/errors.h"
#include "tui/kit.h"

namespace vtx {

void ReportError(Kit& kit, ErrorState& errors);

// A diagnostic as the error box: its error is pending while the box is up
// (so that help shows that error's topic), and cleared afterwards.
void reportDiagnostic(Kit& kit, ErrorState& errors, const Diagnostic& error);

}  // namespace vtx
