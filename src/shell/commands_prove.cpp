// Tools/Prove (Ctrl+T): the proof search on the goal of the current
// subderivation, in a session of its own with the same logic, the figures
// on the info row while it runs, Esc to stop it. A derivation found is
// carried out here through the session's own rule application, as if
// typed, and recorded as one step, so that one Undo takes it back.
#include "platform/keys.h"
#include "search/plan_application.h"
#include "search/proof_search.h"
#include "shell/commands.h"
#include "shell/program.h"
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

void ProveCommand(Program& p) {
    if (!goalOpen(p.engine.derivation)) {
        Inform(p.kit, "Здесь нет цели для поиска"_cp866);
        return;
    }
    Session scratch;
    if (!scratch.loadLogic(p.files, p.config.logicFile).fileFound) {
        Inform(p.kit, std::string("Файл логики не найден: "_cp866) + p.config.logicFile);
        return;
    }
    SearchLimits limits;
    limits.seconds = p.config.proveSeconds;
    ProofSearch search(scratch, limits);
    search.stopRequested = [&p] {
        while (p.console.keyWaiting())
            if (p.console.readKey() == keys::Esc) return true;
        return false;
    };
    search.progress = [&p](const SearchFigures& f) {
        p.window.writeInfoRow(progressText(f), 0x32);
        p.console.present();
    };
    search.progress(SearchFigures{});
    SearchOutcome outcome = search.prove(sequentAtGoal(p.session));
    p.window.clearInfoRow();
    if (!outcome.plan) {
        Inform(p.kit, "Вывод не найден"_cp866);
        return;
    }

    p.flags.derivationChanged = true;
    p.setRedo(false);
    Protocol& protocol = p.session.protocol();
    protocol.groupBegan();
    bool carried = applyPlan(p.session, *outcome.plan);
    protocol.groupEnded();
    if (!carried) {
        // Not what the search saw: what was carried out goes again, as one Undo.
        if (protocol.recording()) UndoCommand(p);
        Inform(p.kit, "Вывод не найден"_cp866);
        return;
    }
    p.window.Redisplay();
}

}  // namespace vtx
