// The File menu's New, Modify and Logic, and Quit.
#include "shell/alias_commands.h"
#include "shell/commands.h"
#include "shell/premise_editor.h"
#include "shell/program.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

namespace {

// New and Modify: after the question, the premise editor on a new or on the
// current derivation.
void editPremises(Program& p, bool fresh) {
    {
        CursorOnLastRow placed(p.window.cursorPlacement);
        if (p.askDestroyDerivation()) {
            p.session.protocol().StopRecording();
            p.session.protocol().StopReplay();
            if (fresh) {
                p.engine.derivation.clearDerivation();
                p.engine.derivation.openInitialGap();
            }
            PremiseEditor(p).run();
        }
    }
    p.flags.derivationChanged = true;
}

}  // namespace

void NewCommand(Program& p) { editPremises(p, true); }

void ModifyCommand(Program& p) { editPremises(p, false); }

void LogicCommand(Program& p) {
    {
        CursorOnLastRow placed(p.window.cursorPlacement);
        if (p.askDestroyDerivation()) p.reloadLogic = true;
    }
}

// A changed derivation is offered for saving, and the alias table when it
// was changed. A save that was cancelled or failed keeps the program
// running, so that the work is not lost.
void QuitCommand(Program& p) {
    if (p.flags.derivationChanged && Ask(p.kit, "Вывод изменен. Сохранить?"_cp866) && !SaveRecording(p)) return;
    AskSaveAliases(p);
    p.quitRequested = true;
}

}  // namespace vtx
