// The Construct menu's Apply Rule, Minimize, Renumber, Undo and Redo.
#include "files/work_protocol.h"
#include "shell/command_context.h"
#include "shell/commands.h"

namespace vtx {

// The main loop opens the rule list once the menu is gone.
void ApplyRuleCommand(CommandContext& c) { c.state.applyRuleRequested = true; }

void MinimizeCommand(CommandContext& c) {
    c.session.minimiseCommand();
    c.session.flags.derivationChanged = true;
    c.window.Redisplay();
}

void RenumberCommand(CommandContext& c) {
    c.session.renumberCommand();
    c.session.flags.derivationChanged = true;
    c.window.Redisplay();
}

// Undo replays the recording but its last counted step; with nothing but
// the two switch records it does nothing.
void UndoCommand(CommandContext& c) {
    WorkProtocol* work = c.workProtocol();
    if (!work) return NotBuiltCommand(c);
    if (!work->undo()) return;
    c.state.redoAvailable = true;
    c.session.flags.derivationChanged = true;
}

void RedoCommand(CommandContext& c) {
    WorkProtocol* work = c.workProtocol();
    if (!work) return NotBuiltCommand(c);
    work->redo();
    c.session.flags.derivationChanged = true;
}

}  // namespace vtx
