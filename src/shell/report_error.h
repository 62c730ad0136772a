// The error reporter: error n's message in a message box titled
// " Ошибка #<n> " with one " Ok " button. While the box is up, help shows
// that error's topic. A number below 1 shows nothing.
#pragma once

#include "formula/diagnostic.h"
#include "tui/kit.h"

namespace vtx {

void ReportError(Kit& kit, int n);

// A diagnostic as the error box.
void reportDiagnostic(Kit& kit, const Diagnostic& error);

}  // namespace vtx
