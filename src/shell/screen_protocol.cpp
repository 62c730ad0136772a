#include "shell/screen_protocol.h"

#include <cerrno>

#include "engine/logic_loader.h"
#include "platform/file_find.h"
#include "shell/command_context.h"
#include "shell/help_topics.h"
#include "shell/screen_rule_dialogue.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

bool ScreenProtocol::confirm(std::string_view question) { return Inform(c_.kit, question) == 1; }

bool ScreenProtocol::ask(std::string_view question) { return Ask(c_.kit, question); }

void ScreenProtocol::showPremises(const PremiseSelection& selection) { dialogue_.showPremises(selection); }

// The info row cleared and the derivation drawn again as after an
// application at the keyboard; errors stay the replay's own.
void ScreenProtocol::applicationEnded() { dialogue_.applicationFinished(std::nullopt); }

// The premise just chosen is the current line, drawn with the cursor on the
// window's last row (in the Graph view, which shows no plain lines, on its
// first line). Any key goes on; Esc asks whether to end the replay, as it
// does between records.
bool ScreenProtocol::proceed() {
    Derivation& d = c_.session.engine.derivation;
    if (c_.window.viewStyle() == ViewStyle::Graph) {
        if (DerivationLine* first = nextShown(d, &d.derivationRoot, ViewStyle::Graph)) d.setCurrent(first);
    }
    {
        CursorOnLastRow placed(c_.window.cursorPlacement);
        c_.window.Redisplay();
    }
    c_.state.helpTopic = topic::PremiseChoice;
    for (;;) {
        if (ReadCommand(c_.window.context(), c_.window.list()) != command::Escape) break;
        if (Ask(c_.kit, "Прекратить чтение протокола ?"_cp866)) return false;
    }
    c_.state.helpTopic = topic::StepReplay;
    return true;
}

// Confirmed in the Short view during a continuous replay, the view is built
// again from its first line before stepping goes on.
bool ScreenProtocol::checkpoint(std::string_view label) {
    if (Inform(c_.kit, label) != 1) return false;
    if (!c_.session.flags.stepReplay && c_.window.viewStyle() == ViewStyle::Short)
        c_.window.SetViewStyle(ViewStyle::Short);
    return true;
}

void ScreenProtocol::protocolEnded() { Inform(c_.kit, "КОНЕЦ протокола"_cp866); }

void ScreenProtocol::redraw(bool always) {
    WorkFlags& flags = c_.session.flags;
    const bool suppressed = always && flags.continuousReplay();
    if (suppressed) flags.replaying = false;
    c_.window.Redisplay();
    if (suppressed) flags.replaying = true;
    // A continuous replay shows only where it stops.
    if (always || !flags.continuousReplay()) c_.window.DrawStatusLine(c_.statusFlags());
}

void ScreenProtocol::report(const Diagnostic& error) { c_.report(error); }

void ScreenProtocol::replayFault(int record, int fileLine) {
    Inform(c_.kit, std::string("Протокол испорчен: запись "_cp866) + std::to_string(record) +
                       std::string(", строка "_cp866) + std::to_string(fileLine));
}

namespace {

// Why a file could not be written, in the user's words.
std::string writeFailureText(int hostError) {
    using S = std::string;
    switch (hostError) {
        case 0: return S("строку вывода нельзя записать в файл"_cp866);
        case ENOSPC: return S("нет места на диске"_cp866);
        case EDQUOT: return S("исчерпана квота диска"_cp866);
        case EFBIG: return S("файл превысил допустимый размер"_cp866);
        case EROFS: return S("диск только для чтения"_cp866);
        case EACCES:
        case EPERM: return S("нет права писать в папку протокола"_cp866);
        case ELOOP: return S("рабочий файл - ссылка"_cp866);
        default: return std::string("ошибка записи "_cp866) + std::to_string(hostError);
    }
}

}  // namespace

void ScreenProtocol::recordingStopped(int hostError) {
    Inform(c_.kit, std::string("Протокол остановлен: "_cp866) + writeFailureText(hostError));
}

// A logic of the logic folder with the file's SaveID is offered first: Yes
// loads it, and the file is opened again in it (nothing is read now).
bool ScreenOpenDecisions::readOtherLogic(std::string_view saveId) {
    const Configuration& config = c_.config;
    const std::vector<FoundFile> logics =
        offerLogic_ ? findFiles(c_.files, config.logicDir + "*.VTX", kFindFiles) : std::vector<FoundFile>();
    for (const FoundFile& found : logics) {
        const std::string logic = config.logicDir + found.name;
        if (readTitle(c_.files, logic).saveId != saveId) continue;
        if (!Ask(c_.kit,
                 std::string("Вывод записан в логике "_cp866) + found.name + std::string(". Загрузить её ?"_cp866)))
            break;
        c_.config.logicFile = logic;
        c_.state.openAfterLoad = config.protocol;
        c_.state.reloadLogic = true;
        return false;
    }
    return Ask(c_.kit,
               std::string("Протокол записан в системе "_cp866) + std::string(saveId) + std::string(". Читать?"_cp866));
}

bool ScreenOpenDecisions::startProtocol() { return Ask(c_.kit, "После данных есть протокол.Запустить его ?"_cp866); }

}  // namespace vtx
