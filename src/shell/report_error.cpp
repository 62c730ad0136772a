#include "shell/report_error.h"

#include <string>

#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

void ReportError(Kit& kit, ErrorState& errors) {
    int n = errors.errorCode;
    if (n <= 0) return;
    Inform(kit, errorMessage(n), std::string(" Ошибка #"_cp866) + std::to_string(n) + " ");
    errors.errorCode = 0;
}

void reportDiagnostic(Kit& kit, ErrorState& errors, const Diagnostic& error) {
    errors.raise(error.code);
    ReportError(kit, errors);
}

}  // namespace vtx
