// The File menu's New, Modify and Logic, and Quit.
#include "shell/alias_files.h"
#include "shell/command_context.h"
#include "shell/commands.h"
#include "shell/premise_editor.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

namespace {

// New and Modify: after the question, the premise editor on a new or on the
// current derivation.
void editPremises(CommandContext& c, bool fresh) {
    {
        CursorOnLastRow placed(c.window.cursorPlacement);
        if (c.askDestroyDerivation()) {
            c.session.protocol().StopRecording();
            c.session.protocol().StopReplay();
            if (fresh) {
                c.session.engine.derivation.clearDerivation();
                c.session.engine.derivation.openInitialGap();
            }
            PremiseEditor(c).run();
        }
    }
    c.session.flags.derivationChanged = true;
}

}  // namespace

void newCommand(CommandContext& c) { editPremises(c, true); }

void modifyCommand(CommandContext& c) { editPremises(c, false); }

void logicCommand(CommandContext& c) {
    {
        CursorOnLastRow placed(c.window.cursorPlacement);
        if (c.askDestroyDerivation()) c.state.reloadLogic = true;
    }
}

// A changed derivation is offered for saving, and the alias table when it
// was changed. A save that was cancelled or failed keeps the program
// running, so that the work is not lost.
void quitCommand(CommandContext& c) {
    if (c.session.flags.derivationChanged && Ask(c.kit, "Вывод изменен. Сохранить?"_cp866) && !saveRecording(c)) return;
    askSaveAliases(c);
    c.state.quitRequested = true;
}

}  // namespace vtx
