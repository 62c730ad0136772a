// Tools/Prove (Ctrl+T): the proof search on the goal of the current
// subderivation, in a session of its own with the same logic, the figures
// on the info row while it runs, Esc to stop it. A derivation found is
// carried out here through the session's own rule application, as if
// typed, and recorded as one step, so that one Undo takes it back.
#include "platform/keys.h"
#include "search/plan_application.h"
#include "search/proof_search.h"
#include "shell/command_context.h"
#include "shell/commands.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

namespace {

bool goalOpen(const Derivation& d) {
    const DerivationLine* last = d.currentOwner()->lastChild;
    return last && last->prev && last->prev->gap();
}

std::string progressText(const SearchFigures& f) {
    return std::string("Поиск вывода: глубина "_cp866) + std::to_string(f.depth) + ", " +
           std::string("целей "_cp866) + std::to_string(f.goalsTried) + ", " + std::to_string(int(f.seconds)) +
           std::string(" с.  Esc - остановить"_cp866);
}

}  // namespace

void proveCommand(CommandContext& c) {
    if (!goalOpen(c.session.engine.derivation)) {
        Inform(c.kit, "Здесь нет цели для поиска"_cp866);
        return;
    }
    Session scratch;
    if (!scratch.loadLogic(c.files, c.config.logicFile).fileFound) {
        Inform(c.kit, std::string("Файл логики не найден: "_cp866) + c.config.logicFile);
        return;
    }
    SearchLimits limits;
    limits.seconds = c.config.proveSeconds;
    ProofSearch search(scratch, limits);
    search.stopRequested = [&c] {
        while (c.console.keyWaiting())
            if (c.console.readKey() == keys::Esc) return true;
        return false;
    };
    search.progress = [&c](const SearchFigures& f) {
        c.window.writeInfoRow(progressText(f), 0x32);
        c.console.present();
    };
    search.progress(SearchFigures{});
    SearchOutcome outcome = search.prove(sequentAtGoal(c.session));
    c.window.clearInfoRow();
    if (!outcome.plan) {
        Inform(c.kit, "Вывод не найден"_cp866);
        return;
    }

    c.session.flags.derivationChanged = true;
    c.state.redoAvailable = false;
    Protocol& protocol = c.session.protocol();
    protocol.groupBegan();
    bool carried = applyPlan(c.session, *outcome.plan);
    protocol.groupEnded();
    if (!carried) {
        // Not what the search saw: what was carried out goes again, as one Undo.
        if (protocol.recording()) undoCommand(c);
        Inform(c.kit, "Вывод не найден"_cp866);
        return;
    }
    c.window.Redisplay();
}

}  // namespace vtx
