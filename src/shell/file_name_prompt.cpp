#include "shell/file_name_prompt.h"

#include "logic/config.h"
#include "platform/host_file_system.h"
#include "shell/report_error.h"
#include "text/cp866.h"
#include "tui/file_picker.h"
#include "tui/line_editor.h"
#include "tui/message_box.h"

namespace vtx {

namespace {

constexpr std::uint8_t kPromptAttr = 0x70;
constexpr std::uint8_t kFieldAttr = 0x17;

// Step 1: the name edited in its framed window. False on Esc.
bool editName(Kit& kit, std::string& text, std::string_view title) {
    WindowOptions w{kFileNamePromptBox, kit.frame, kPromptAttr, kPromptAttr, kPromptAttr,
                    " " + std::string(title) + " "};
    if (!kit.windows.open(w)) return false;
    LineEditOptions o;
    o.row = kFileNamePromptBox.top + 1;
    o.column = kFileNamePromptBox.left + 1;
    o.maxLength = int(kMaxPathSetting);
    o.promptAttr = kFieldAttr;
    o.fieldAttr = kFieldAttr;
    o.fieldWidth = kFileNamePromptBox.width() - 2;
    LineEditResult r = editLine(kit, text, o);
    kit.windows.close();
    return !r.escaped;
}

// An existing file to be written: a symbolic link is followed only when
// the user agrees, and then the file it leads to is the name taken (the
// writers never follow a link themselves); a file without the right to
// write is replaced only when the user agrees.
bool replaceExisting(Kit& kit, const FileSystem& files, std::string& name) {
    if (auto destination = files.linkDestination(name)) {
        if (!Ask(kit, std::string("Имя - ссылка на файл "_cp866) + *destination + std::string(". Писать в него ?"_cp866)))
            return false;
        name = *destination;
    }
    if (files.readOnly(name) && !Ask(kit, "Файл только для чтения. Заменить его ?"_cp866)) return false;
    return Ask(kit, "Переписать старый файл ?"_cp866);
}

// Step 3: whether the picked name is accepted; errors are reported here.
bool accepted(Kit& kit, const FileSystem& files, FilePick& pick, FileNameMode mode) {
    int error = err::FileNotFound;
    switch (pick.status) {
        case FileStatus::Exists:
            return mode == FileNameMode::Read || replaceExisting(kit, files, pick.name);
        case FileStatus::NewFile:
            if (mode == FileNameMode::Write) return true;
            break;
        case FileStatus::NoDirectory: error = err::PathNotFound; break;
        case FileStatus::NoSuchFile: break;
    }
    ReportError(kit, error);
    return false;
}

}  // namespace

bool PromptFileName(Kit& kit, const FileSystem& files, std::string& name, std::string_view title, FileNameMode mode) {
    std::string text = name;
    for (;;) {
        if (!editName(kit, text, title)) return false;
        FilePick pick = pickFile(kit, files, text, FilePickerOptions{kFilePickerBox, PickColours{}});
        text = pick.name;
        // Esc in the list: back to the name as it was typed.
        if (!pick.taken()) continue;
        if (!accepted(kit, files, pick, mode)) continue;
        name = pick.name;
        return true;
    }
}

}  // namespace vtx
