#include "shell/export_command.h"

#include <array>

#include "output/latex_export.h"
#include "shell/file_name_prompt.h"
#include "shell/menu_bar.h"
#include "shell/program.h"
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
bool chooseForm(Program& p) {
    PickListOptions o;
    o.box = {kFileNamePromptBox.left, kFileNamePromptBox.bottom + 1, kFileNamePromptBox.right,
             kFileNamePromptBox.bottom + 2 + int(kForms.size())};
    o.count = int(kForms.size());
    o.title = " Вид экспорта "_cp866;
    o.start = p.exportFormItem;
    o.item = [&p](int i) { return PickItem{p.kit.texts(kForms[std::size_t(i - 1)].text)}; };
    o.helpTopic = menu::Export;
    PickResult r = pickFromList(p.kit, o);
    if (!r.chosen()) return false;
    p.exportFormItem = r.index;
    return true;
}

}  // namespace

void ExportCommand(Program& p) {
    if (!PromptFileName(p.kit, p.files, p.config.printFile, "Буду Экспортировать вывод"_cp866,
                        FileNameMode::Write))
        return;
    if (!chooseForm(p)) return;
    const ExportForm form = kForms[std::size_t(p.exportFormItem - 1)].form;
    if (!exportDerivation(p.files, p.config.printFile, p.fc.printer, p.engine.derivation, form).ok()) {
        Inform(p.kit, "Не могу записать файл экспорта"_cp866);
        return;
    }
    TellOnInfoRow(p, std::string("Экспорт записан в файл "_cp866) + fullDosName(p.files, p.config.printFile));
}

}  // namespace vtx
