// The File menu's derivation files: Open, Save, Save as and Save Tree.
// Save and Save as keep the recording so far (the derivation as it stood
// when the recording began and every step since); Save Tree keeps the
// derivation as it stands, without its history.
#include "files/derivation_writer.h"
#include "files/work_protocol.h"
#include "formula/diagnostic.h"
#include "platform/file_find.h"
#include "shell/commands.h"
#include "shell/file_name_prompt.h"
#include "shell/kernel_marks.h"
#include "shell/program.h"
#include "shell/screen_protocol.h"
#include "shell/written_message.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

namespace {

constexpr std::string_view kWriteTitle = "Буду Записывать вывод "_cp866;

std::string folderOf(const std::string& name) {
    std::size_t slash = name.rfind('\\');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

void cannotWrite(Program& p, const std::string& name) {
    Inform(p.kit, std::string("Не могу записать файл "_cp866) + name);
}

std::string faultText(const std::string& name, const FileFault& fault) {
    if (fault.fileLine == 0) return std::string("Не могу прочитать файл "_cp866) + name;
    return std::string("Файл "_cp866) + name + std::string(" испорчен: строка "_cp866) + std::to_string(fault.fileLine);
}

}  // namespace

void OpenCommand(Program& p) {
    WorkProtocol* work = p.workProtocol();
    if (!work) return NotBuiltCommand(p);
    if (!p.askDestroyDerivation()) {
        p.window.Redisplay();
        return;
    }
    std::string name = folderOf(p.config.protocol) + "*.prt";
    // Where the current file's folder holds no derivation, the folder Save
    // and Save as write to.
    if (findFiles(p.files, name, kFindFiles).empty()) name = p.config.protocolDir + "*.prt";
    if (!PromptFileName(p.kit, p.files, name, "Буду Читать вывод"_cp866, FileNameMode::Read)) return;
    p.config.protocol = name;
    OpenDerivationFile(p, name);
}

void OpenDerivationFile(Program& p, const std::string& name) {
    WorkProtocol* work = p.workProtocol();
    if (!work) return NotBuiltCommand(p);
    ScreenOpenDecisions decisions(p, true);
    ReadOutcome read;
    {
        // Drawn as New draws a derivation: the current line on the last
        // row, the lines above it in view.
        CursorOnLastRow placed(p.window.cursorPlacement);
        read = work->open(name, decisions);
    }
    p.setRedo(false);
    if (read.status == ReadOutcome::Status::Fault) Inform(p.kit, faultText(name, read.fault));
    if (read.status == ReadOutcome::Status::Read) p.flags.derivationChanged = false;
    // The lines the file brings are checked by the kernel; only those it
    // refuses stay unverified.
    if (read.status == ReadOutcome::Status::Read && p.engine.derivation.holdsUnverified()) markLinesByKernel(p.engine);
    if (read.status == ReadOutcome::Status::Read && p.engine.derivation.holdsUnverified()) {
        p.window.DrawStatusLine(p.statusFlags());
        Inform(p.kit, "В выводе есть строки, не выведенные протоколом: он не проверен"_cp866);
    }
}

// Save and Save as: a failed copy is named and changes nothing; only a
// complete one counts as saved. The working files themselves are not a
// place to save to: the recording would go on into a file no longer there.
bool SaveRecording(Program& p) {
    WorkProtocol* work = p.workProtocol();
    if (!work) {
        NotBuiltCommand(p);
        return false;
    }
    std::string name = p.config.protocolDir + "noname.prt";
    if (!PromptFileName(p.kit, p.files, name, kWriteTitle, FileNameMode::Write)) return false;
    if (work->isWorkingFile(name)) {
        p.report(Diagnostic(err::ActiveProtocolWrite));
        return false;
    }
    // Without a whole recording the work is still kept: as it stands, without
    // its history.
    if (!work->recordingWhole()) {
        if (!WriteDerivation(p.files, name, p.engine).ok()) {
            cannotWrite(p, name);
            return false;
        }
        Inform(p.kit, "Протокол не записывался: вывод сохранен без протокола"_cp866);
    } else if (!work->saveTo(name).ok()) {
        cannotWrite(p, name);
        return false;
    }
    p.flags.derivationChanged = false;
    TellOnInfoRow(p, std::string("Вывод записан в файл "_cp866) + fullDosName(p.files, name));
    return true;
}

void SaveCommand(Program& p) { SaveRecording(p); }

void SaveTreeCommand(Program& p) {
    std::string name = p.config.protocol;
    if (!PromptFileName(p.kit, p.files, name, kWriteTitle, FileNameMode::Write)) return;
    // The file a replay reads or the protocol records to, and the working
    // files, are not written over.
    WorkProtocol* work = p.workProtocol();
    if (((p.session.protocol().recording() || p.flags.replaying) && name == p.config.protocol) ||
        (work && work->isWorkingFile(name)))
        return p.report(Diagnostic(err::ActiveProtocolWrite));
    WriteResult written = WriteDerivation(p.files, name, p.engine);
    if (written.status == WriteStatus::NotExpressible) {
        Inform(p.kit, std::string("Строку "_cp866) + std::to_string(written.lineNumber) +
                          std::string(" нельзя записать в файл"_cp866));
        return;
    }
    if (!written.ok()) return cannotWrite(p, name);
    p.config.protocol = name;
    TellOnInfoRow(p, std::string("Вывод записан в файл "_cp866) + fullDosName(p.files, name));
}

}  // namespace vtx
