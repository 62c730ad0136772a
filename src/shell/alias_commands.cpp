#include "shell/alias_commands.h"

#include "shell/alias_editor.h"
#include "shell/file_name_prompt.h"
#include "shell/program.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

void AliasesNew(Program& p) {
    p.aliases.ClearAliases();
    if (p.switches.aliasView) {
        RecomputeAliasMatches(p);
        p.window.Redisplay();
    }
    AliasEditor(p).run();
}

void AliasesModify(Program& p) { AliasEditor(p).run(); }

void ReadAliases(Program& p, AliasRead mode) {
    std::string title(mode == AliasRead::Replace ? "Буду Читать алиасы"_cp866 : "Буду Добавлять алиасы"_cp866);
    std::string name = p.config.logicDir + "*.ali";
    if (!PromptFileName(p.kit, p.files, name, title, FileNameMode::Read)) return;
    p.config.aliases = name;
    if (mode == AliasRead::Replace) p.aliases.ClearAliases();
    p.aliases.readFrom(p.files, name);
    if (p.switches.aliasView) {
        RecomputeAliasMatches(p);
        p.window.Redisplay();
    }
    p.aliasTableSaved = false;
}

bool WriteAliases(Program& p) {
    if (!PromptFileName(p.kit, p.files, p.config.aliases, "Буду Записывать алиасы"_cp866,
                        FileNameMode::Write))
        return false;
    if (!p.aliases.writeTo(p.files, p.config.aliases).ok()) {
        Inform(p.kit, "Не могу записать таблицу алиасов"_cp866);
        return false;
    }
    p.aliasTableSaved = true;
    return true;
}

// A name in the configuration that is there but no plain file (a device,
// a pipe) is not read, and the user is told which.
void LoadStartupAliases(Program& p) {
    p.aliases.ClearAliases();
    const std::string& name = p.config.aliases;
    if (p.files.existingHostPath(name) && !p.files.fileExists(name) && !p.files.directoryExists(name)) {
        Inform(p.kit, std::string("Файл алиасов - не обычный файл: "_cp866) + name);
        return;
    }
    p.aliases.readFrom(p.files, name);
}

void AskSaveAliases(Program& p) {
    // Asked again after a cancelled or failed save: No is the one way to drop the changes.
    while (!p.aliasTableSaved && Ask(p.kit, "Таблица альтернативных имен изменена. Сохранить?"_cp866))
        WriteAliases(p);
}

void ToggleAliasView(Program& p) {
    p.switches.aliasView = !p.switches.aliasView;
    if (p.switches.aliasView) RecomputeAliasMatches(p);
    p.window.Redisplay();
}

}  // namespace vtx
