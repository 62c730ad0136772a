#include "shell/alias_files.h"

#include "shell/alias_editor.h"
#include "shell/command_context.h"
#include "shell/file_name_prompt.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

void ReadAliases(CommandContext& c, AliasRead mode) {
    std::string title(mode == AliasRead::Replace ? "Буду Читать алиасы"_cp866 : "Буду Добавлять алиасы"_cp866);
    std::string name = c.config.logicDir + "*.ali";
    if (!PromptFileName(c.kit, c.files, name, title, FileNameMode::Read)) return;
    c.config.aliases = name;
    if (mode == AliasRead::Replace) c.aliases.ClearAliases();
    c.aliases.readFrom(c.files, name);
    if (c.session.switches.aliasView) {
        RecomputeAliasMatches(c);
        c.window.Redisplay();
    }
    c.state.aliasTableSaved = false;
}

bool WriteAliases(CommandContext& c) {
    if (!PromptFileName(c.kit, c.files, c.config.aliases, "Буду Записывать алиасы"_cp866,
                        FileNameMode::Write))
        return false;
    if (!c.aliases.writeTo(c.files, c.config.aliases).ok()) {
        Inform(c.kit, "Не могу записать таблицу алиасов"_cp866);
        return false;
    }
    c.state.aliasTableSaved = true;
    return true;
}

// A name in the configuration that is there but no plain file (a device,
// a pipe) is not read, and the user is told which.
void loadStartupAliases(CommandContext& c) {
    c.aliases.ClearAliases();
    const std::string& name = c.config.aliases;
    if (c.files.existingHostPath(name) && !c.files.fileExists(name) && !c.files.directoryExists(name)) {
        Inform(c.kit, std::string("Файл алиасов - не обычный файл: "_cp866) + name);
        return;
    }
    c.aliases.readFrom(c.files, name);
}

void askSaveAliases(CommandContext& c) {
    // Asked again after a cancelled or failed save: No is the one way to drop the changes.
    while (!c.state.aliasTableSaved && Ask(c.kit, "Таблица альтернативных имен изменена. Сохранить?"_cp866))
        WriteAliases(c);
}

}  // namespace vtx
