// The File menu's derivation files: Open, Save, Save as and Save Tree.
// Save and Save as keep the recording so far (the derivation as it stood
// when the recording began and every step since); Save Tree keeps the
// derivation as it stands, without its history.
#include "files/derivation_writer.h"
#include "files/work_protocol.h"
#include "formula/diagnostic.h"
#include "platform/file_find.h"
#include "shell/command_context.h"
#include "shell/commands.h"
#include "shell/file_name_prompt.h"
#include "shell/kernel_marks.h"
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

void cannotWrite(CommandContext& c, const std::string& name) {
    Inform(c.kit, std::string("Не могу записать файл "_cp866) + name);
}

std::string faultText(const std::string& name, const FileFault& fault) {
    if (fault.fileLine == 0) return std::string("Не могу прочитать файл "_cp866) + name;
    return std::string("Файл "_cp866) + name + std::string(" испорчен: строка "_cp866) + std::to_string(fault.fileLine);
}

}  // namespace

void openCommand(CommandContext& c) {
    WorkProtocol* work = c.workProtocol();
    if (!work) return notBuiltCommand(c);
    if (!c.askDestroyDerivation()) {
        c.window.Redisplay();
        return;
    }
    std::string name = folderOf(c.config.protocol) + "*.prt";
    // Where the current file's folder holds no derivation, the folder Save
    // and Save as write to.
    if (findFiles(c.files, name, kFindFiles).empty()) name = c.config.protocolDir + "*.prt";
    if (!PromptFileName(c.kit, c.files, name, "Буду Читать вывод"_cp866, FileNameMode::Read)) return;
    c.config.protocol = name;
    openDerivationFile(c, name);
}

void openDerivationFile(CommandContext& c, const std::string& name) {
    WorkProtocol* work = c.workProtocol();
    if (!work) return notBuiltCommand(c);
    ScreenOpenDecisions decisions(c, true);
    ReadOutcome read;
    {
        // Drawn as New draws a derivation: the current line on the last
        // row, the lines above it in view.
        CursorOnLastRow placed(c.window.cursorPlacement);
        read = work->open(name, decisions);
    }
    c.state.redoAvailable = false;
    if (read.status == ReadOutcome::Status::Fault) Inform(c.kit, faultText(name, read.fault));
    if (read.status == ReadOutcome::Status::Read) c.session.flags.derivationChanged = false;
    // The lines the file brings are checked by the kernel; only those it
    // refuses stay unverified.
    Engine& engine = c.session.engine;
    if (read.status == ReadOutcome::Status::Read && engine.derivation.holdsUnverified()) markLinesByKernel(engine);
    if (read.status == ReadOutcome::Status::Read && engine.derivation.holdsUnverified()) {
        c.window.DrawStatusLine(c.statusFlags());
        Inform(c.kit, "В выводе есть строки, не выведенные протоколом: он не проверен"_cp866);
    }
}

// Save and Save as: a failed copy is named and changes nothing; only a
// complete one counts as saved. The working files themselves are not a
// place to save to: the recording would go on into a file no longer there.
bool saveRecording(CommandContext& c) {
    WorkProtocol* work = c.workProtocol();
    if (!work) {
        notBuiltCommand(c);
        return false;
    }
    std::string name = c.config.protocolDir + "noname.prt";
    if (!PromptFileName(c.kit, c.files, name, kWriteTitle, FileNameMode::Write)) return false;
    if (work->isWorkingFile(name)) {
        c.report(Diagnostic(err::ActiveProtocolWrite));
        return false;
    }
    // Without a whole recording the work is still kept: as it stands, without
    // its history.
    if (!work->recordingWhole()) {
        if (!WriteDerivation(c.files, name, c.session.engine).ok()) {
            cannotWrite(c, name);
            return false;
        }
        Inform(c.kit, "Протокол не записывался: вывод сохранен без протокола"_cp866);
    } else if (!work->saveTo(name).ok()) {
        cannotWrite(c, name);
        return false;
    }
    c.session.flags.derivationChanged = false;
    tellOnInfoRow(c, std::string("Вывод записан в файл "_cp866) + fullDosName(c.files, name));
    return true;
}

void saveCommand(CommandContext& c) { saveRecording(c); }

void saveTreeCommand(CommandContext& c) {
    std::string name = c.config.protocol;
    if (!PromptFileName(c.kit, c.files, name, kWriteTitle, FileNameMode::Write)) return;
    // The file a replay reads or the protocol records to, and the working
    // files, are not written over.
    WorkProtocol* work = c.workProtocol();
    if (((c.session.protocol().recording() || c.session.flags.replaying) && name == c.config.protocol) ||
        (work && work->isWorkingFile(name)))
        return c.report(Diagnostic(err::ActiveProtocolWrite));
    WriteResult written = WriteDerivation(c.files, name, c.session.engine);
    if (written.status == WriteStatus::NotExpressible) {
        Inform(c.kit, std::string("Строку "_cp866) + std::to_string(written.lineNumber) +
                          std::string(" нельзя записать в файл"_cp866));
        return;
    }
    if (!written.ok()) return cannotWrite(c, name);
    c.config.protocol = name;
    tellOnInfoRow(c, std::string("Вывод записан в файл "_cp866) + fullDosName(c.files, name));
}

}  // namespace vtx
