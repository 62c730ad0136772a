// The Tools menu's Remark, the switches and Save Config.
#include "engine/preferences.h"
#include "files/protocol_records.h"
#include "logic/user_configuration.h"
#include "shell/command_context.h"
#include "shell/commands.h"
#include "text/cp866.h"
#include "tui/line_editor.h"
#include "tui/message_box.h"

namespace vtx {

// A checkpoint with its label, while the protocol records: a replay stops
// there and shows the label.
void remarkCommand(CommandContext& c) {
    if (!c.session.protocol().recording()) return;
    const int rows = c.console.screen().rows();
    const Region box{20, rows / 2 - 1, 59, rows / 2 + 1};
    WindowOptions w{box, c.kit.frame, 0x70, 0x70, 0x70, " " + std::string("Имя контрольной точки"_cp866) + " "};
    if (!c.kit.windows.open(w)) return;
    std::string label = c.state.checkpointLabel;
    LineEditOptions o;
    o.row = box.top + 1;
    o.column = box.left + 1;
    o.maxLength = int(kMaxCheckpointLabel);
    o.promptAttr = o.fieldAttr = 0x17;
    o.fieldWidth = 38;
    LineEditResult r = editLine(c.kit, label, o);
    c.kit.windows.close();
    if (r.escaped) return;
    c.state.checkpointLabel = label;
    c.session.protocol().checkpoint(label);
}

void filterCommand(CommandContext& c) {
    c.session.switches.filterOn = !c.session.switches.filterOn;
    c.window.DrawStatusLine(c.statusFlags());
}

void unificationCommand(CommandContext& c) {
    c.session.switches.unificationOn = !c.session.switches.unificationOn;
    c.window.DrawStatusLine(c.statusFlags());
}

void generalizationCommand(CommandContext& c) {
    c.session.setGeneralization(!c.session.switches.generalizeOn);
    c.window.DrawStatusLine(c.statusFlags());
}

void autoMinimizeCommand(CommandContext& c) { c.session.setAutoMinimize(!c.session.switches.autoMinimize); }

void configAutoSaveCommand(CommandContext& c) {
    c.session.switches.autoSaveConfig = !c.session.switches.autoSaveConfig;
}

void followGoalCommand(CommandContext& c) { c.session.switches.followGoal = !c.session.switches.followGoal; }

void saveConfigCommand(CommandContext& c) {
    // A file the user may not write is replaced (it would then be the
    // user's own) only when the user says so: the file this run's
    // configuration is saved to (the current folder's or the user's).
    if (c.files.readOnly(c.configFile) &&
        !Ask(c.kit,
             std::string("Файл "_cp866) + c.configFile + std::string(" только для чтения. Заменить его ?"_cp866)))
        return;
    Configuration saved = withPreferences(c.config, c.session.switches, int(c.window.viewStyle()));
    if (!saveRunConfiguration(saved, c.files, c.configFile).ok())
        Inform(c.kit, "Не могу записать конфигурацию"_cp866);
}

}  // namespace vtx
