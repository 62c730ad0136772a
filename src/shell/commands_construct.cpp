// The Construct menu's Apply Rule, Minimize, Renumber, Undo and Redo.
#include "files/work_protocol.h"
#include "shell/commands.h"
#include "shell/program.h"

namespace vtx {

// The main loop opens the rule list once the menu is gone.
void ApplyRuleCommand(Program& p) { p.applyRuleRequested = true; }

void MinimizeCommand(Program& p) {
    p.session.minimiseCommand();
    p.flags.derivationChanged = true;
    p.window.Redisplay();
}

void RenumberCommand(Program& p) {
    p.session.renumberCommand();
    p.flags.derivationChanged = true;
    p.window.Redisplay();
}

// Undo replays the recording but its last counted step; with nothing but
// the two switch records it does nothing.
void UndoCommand(Program& p) {
    WorkProtocol* work = p.workProtocol();
    if (!work) return NotBuiltCommand(p);
    if (!work->undo()) return;
    p.setRedo(true);
    p.flags.derivationChanged = true;
}

void RedoCommand(Program& p) {
    WorkProtocol* work = p.workProtocol();
    if (!work) return NotBuiltCommand(p);
    work->redo();
    p.flags.derivationChanged = true;
}

}  // namespace vtx
