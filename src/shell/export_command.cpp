#include "shell/export_command.h"

#include <array>

#include "output/latex_export.h"
#include "shell/command_context.h"
#include "shell/file_name_prompt.h"
#include "shell/menu_bar.h"
#include "shell/written_message.h"
#include "text/cp866.h"
#include "tui/message_box.h"
#include "tui/pick_list.h"

namespace vtx {

namespace {

struct FormChoice {
    std::string_view text;
    ExportForm form;
};

// The first is the form the export has always written.
const std::array<FormChoice, 4> kForms = {{
    {"Таблица tabular, кодовая страница 866"_cp866, {ExportLayout::Table, ExportEncoding::Cp866}},
    {"Таблица tabular, UTF-8"_cp866, {ExportLayout::Table, ExportEncoding::Utf8}},
    {"Вывод по Фитчу, кодовая страница 866"_cp866, {ExportLayout::Fitch, ExportEncoding::Cp866}},
    {"Вывод по Фитчу, UTF-8"_cp866, {ExportLayout::Fitch, ExportEncoding::Utf8}},
}};

// The list below the name's editor; false when it is left without a choice.
bool chooseForm(CommandContext& c) {
    PickListOptions o;
    o.box = {kFileNamePromptBox.left, kFileNamePromptBox.bottom + 1, kFileNamePromptBox.right,
             kFileNamePromptBox.bottom + 2 + int(kForms.size())};
    o.count = int(kForms.size());
    o.title = " Вид экспорта "_cp866;
    o.start = c.state.exportFormItem;
    o.item = [&c](int i) { return PickItem{c.kit.texts(kForms[std::size_t(i - 1)].text)}; };
    o.helpTopic = menu::Export;
    PickResult r = pickFromList(c.kit, o);
    if (!r.chosen()) return false;
    c.state.exportFormItem = r.index;
    return true;
}

}  // namespace

void exportCommand(CommandContext& c) {
    if (!PromptFileName(c.kit, c.files, c.config.printFile, "Буду Экспортировать вывод"_cp866,
                        FileNameMode::Write))
        return;
    if (!chooseForm(c)) return;
    const ExportForm form = kForms[std::size_t(c.state.exportFormItem - 1)].form;
    if (!exportDerivation(c.files, c.config.printFile, c.session.fc.printer, c.session.engine.derivation, form).ok()) {
        Inform(c.kit, "Не могу записать файл экспорта"_cp866);
        return;
    }
    tellOnInfoRow(c, std::string("Экспорт записан в файл "_cp866) + fullDosName(c.files, c.config.printFile));
}

}  // namespace vtx
