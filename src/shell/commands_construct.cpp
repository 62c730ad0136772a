// The Construct menu's Apply Rule, Minimize, Renumber, Undo and Redo.
#include "files/work_protocol.h"
#include "shell/command_context.h"
#include "shell/commands.h"

namespace vtx {

// The main loop opens the rule list once the menu is gone.
void applyRuleCommand(CommandContext& c) { c.state.applyRuleRequested = true; }

void minimizeCommand(CommandContext& c) {
    c.session.minimiseCommand();
    c.session.flags.derivationChanged = true;
    c.window.Redisplay();
}

void renumberCommand(CommandContext& c) {
    c.session.renumberCommand();
    c.session.flags.derivationChanged = true;
    c.window.Redisplay();
}

// Undo replays the recording but its last counted step; with nothing but
// the two switch records it does nothing.
void undoCommand(CommandContext& c) {
    WorkProtocol* work = c.workProtocol();
    if (!work) return notBuiltCommand(c);
    if (!work->undo()) return;
    c.state.redoAvailable = true;
    c.session.flags.derivationChanged = true;
}

void redoCommand(CommandContext& c) {
    WorkProtocol* work = c.workProtocol();
    if (!work) return notBuiltCommand(c);
    work->redo();
    c.session.flags.derivationChanged = true;
}

}  // namespace vtx
