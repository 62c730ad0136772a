/*
 * Derives what commands ask about the run from the session, and puts errors and the destroy
 * question on the kit's screen.
 */
#include "shell/command_context.h"

#include "files/work_protocol.h"
#include "shell/report_error.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

// The session gives its protocol as a base type, so the cast yields null for another kind; callers
// test before use.
WorkProtocol* CommandContext::workProtocol() const { return dynamic_cast<WorkProtocol*>(&session.protocol()); }

StatusFlags CommandContext::statusFlags() const {
    return {session.flags.replaying, session.switches, session.engine.derivation.holdsUnverified()};
}

void CommandContext::report(const Diagnostic& error) const { reportDiagnostic(kit, error); }

bool CommandContext::askDestroyDerivation() const {
    return Ask(kit, "Вывод будет уничтожен !"_cp866, " Внимание ! "_cp866);
}

void CommandContext::switchView(ViewStyle style) const {
    if (session.switches.followGoal) window.setViewStyleKeepingLine(style);
    else window.SetViewStyle(style);
}

}  // namespace vtx
