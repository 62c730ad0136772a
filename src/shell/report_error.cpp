#include "shell/report_error.h"

#include <string>
#include <utility>

#include "shell/help_topics.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

void ReportError(Kit& kit, int n) {
    if (n <= 0) return;
    // F1 on the box is help on the error, whatever asks for it.
    HelpHook outer = kit.help;
    if (outer) kit.help = [outer, n](int kind, int) { outer(kind, topic::ofError(n)); };
    Inform(kit, errorMessage(n), std::string(" Ошибка #"_cp866) + std::to_string(n) + " ");
    kit.help = std::move(outer);
}

void reportDiagnostic(Kit& kit, const Diagnostic& error) { ReportError(kit, error.code); }

}  // namespace vtx
