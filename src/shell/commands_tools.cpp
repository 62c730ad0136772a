// The Tools menu's Remark, the switches and Save Config.
#include "engine/preferences.h"
#include "files/protocol_records.h"
#include "logic/user_configuration.h"
#include "shell/commands.h"
#include "shell/program.h"
#include "text/cp866.h"
#include "tui/line_editor.h"
#include "tui/message_box.h"

namespace vtx {

// A checkpoint with its label, while the protocol records: a replay stops
// there and shows the label.
void RemarkCommand(Program& p) {
    if (!p.session.protocol().recording()) return;
    const int rows = p.console.screen().rows();
    const Region box{20, rows / 2 - 1, 59, rows / 2 + 1};
    WindowOptions w{box, p.kit.frame, 0x70, 0x70, 0x70, " " + std::string("Имя контрольной точки"_cp866) + " "};
    if (!p.kit.windows.open(w)) return;
    std::string label = p.checkpointLabel;
    LineEditOptions o;
    o.row = box.top + 1;
    o.column = box.left + 1;
    o.maxLength = int(kMaxCheckpointLabel);
    o.promptAttr = o.fieldAttr = 0x17;
    o.fieldWidth = 38;
    LineEditResult r = editLine(p.kit, label, o);
    p.kit.windows.close();
    if (r.escaped) return;
    p.checkpointLabel = label;
    p.session.protocol().checkpoint(label);
}

void FilterCommand(Program& p) {
    p.switches.filterOn = !p.switches.filterOn;
    p.window.DrawStatusLine(p.statusFlags());
}

void UnificationCommand(Program& p) {
    p.switches.unificationOn = !p.switches.unificationOn;
    p.window.DrawStatusLine(p.statusFlags());
}

void GeneralizationCommand(Program& p) {
    p.session.setGeneralization(!p.switches.generalizeOn);
    p.window.DrawStatusLine(p.statusFlags());
}

void AutoMinimizeCommand(Program& p) { p.session.setAutoMinimize(!p.switches.autoMinimize); }

void ConfigAutoSaveCommand(Program& p) { p.switches.autoSaveConfig = !p.switches.autoSaveConfig; }

void FollowGoalCommand(Program& p) { p.switches.followGoal = !p.switches.followGoal; }

void SaveConfigCommand(Program& p) {
    // A file the user may not write is replaced (it would then be the
    // user's own) only when the user says so: the file this run's
    // configuration is saved to (the current folder's or the user's).
    if (p.files.readOnly(p.configFile) &&
        !Ask(p.kit, std::string("Файл "_cp866) + p.configFile + std::string(" только для чтения. Заменить его ?"_cp866)))
        return;
    Configuration saved = withPreferences(p.config, p.switches, int(p.window.viewStyle()));
    if (!saveRunConfiguration(saved, p.files, p.configFile).ok())
        Inform(p.kit, "Не могу записать конфигурацию"_cp866);
}

}  // namespace vtx
