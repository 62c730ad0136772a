#include "shell/program.h"

#include <cerrno>

#include "engine/goal_moves.h"
#include "engine/preferences.h"
#include "files/work_protocol.h"
#include "formula/source_text.h"
#include "logic/user_configuration.h"
#include "shell/alias_editor.h"
#include "shell/alias_files.h"
#include "shell/commands.h"
#include "shell/help_language.h"
#include "shell/help_topics.h"
#include "shell/kernel_marks.h"
#include "shell/report_error.h"
#include "shell/screen_protocol.h"
#include "shell/screen_rule_dialogue.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

namespace {

constexpr int kHelpRows = 16;
// Said where "Вывод завеpшен" would be, when the proof may rest on lines
// that a file brought and no rule application derived.
constexpr std::string_view kRestsOnUnverified = "Вывод не проверен: он опирается на строки из файла"_cp866;

// The attributes text is written in, the most important first on each
// background: the derivation (text, main sign, frame), the selected row
// and the line panel, the menus (items, hot letters), the message boxes,
// the info row, the selected button. Disabled menu items are not among
// them: they need only be seen, apart from the others.
const std::vector<std::uint8_t> kTextPairs{0x40, 0x42, 0x47, 0x14, 0x12, 0x17, 0x1E, 0x70, 0x71,
                                           0x62, 0x65, 0x67, 0x32, 0x35, 0x37, 0x07};

}  // namespace

Program::Program(Console& c, const HostPlaces& places)
    : console(c),
      kit(c),
      files(places),
      config(defaultConfiguration(files.programPath())),
      window(kit, session.fc, session.engine.derivation, session.flags),
      context_(console, kit, files, config, configFile, session, window, aliases, state_, *this) {
    dialogue = std::make_unique<ScreenRuleDialogue>(context_);
    protocolScreen = std::make_unique<ScreenProtocol>(context_, *dialogue);
    auto work = std::make_unique<WorkProtocol>(session, files, *protocolScreen);
    work->holdRecords(true);
    console.beforeWaiting = [this] {
        if (WorkProtocol* recording = context_.workProtocol()) recording->flushRecording();
    };
    session.setProtocol(std::move(work));
    session.fc.printer.aliasText = [this](int n) { return aliases.aliasText(n); };
}

Program::~Program() { console.beforeWaiting = nullptr; }

MenuMarks Program::menuMarks() const {
    return {console.screen().rows(), int(window.viewStyle()), session.switches};
}

// Each item as the command table's rule says.
void Program::refreshMenu() {
    for (const MenuCommand& c : menuCommands())
        if (c.enabled) menuBar.setEnabled(c.code, c.enabled(context_));
}

// ---- start-up ----

void Program::startUp() {
    // 1. Modules: the configuration is read before the screen, the help
    // file and the menu.
    configFile = loadRunConfiguration(config, files);
    kit.texts = Catalogue(chooseLanguage(languageSourcesFromEnvironment(config.language)));
    console.backend().setLanguage(kit.texts.language());
    session.switches = switchesOf(config);
    session.errors.showNow = [this](int n) { ReportError(kit, n); };
    window.help = [this] { showHelpTopic(state_.helpTopic); };
    BuildMenu(menuBar, [this] { return menuMarks(); });
    state_.redoAvailable = false;
    // 2.–3. The editors' field width, the pick lists' type-ahead and the
    // help hook of the kit.
    kit.editFieldWidth = 78;
    kit.pickSearch = PickSearch::Prefix;
    kit.help = [this](int kind, int topic) { ShowContextHelp(kind, topic); };
    console.onResize = [this] {
        if (idle_) followDisplaySize();
        else refitPending_ = true;
    };
    // Asked for while nothing can be shown: the program ends as Quit ends it.
    console.onQuitRequest = [] { throw QuitRequest{}; };
    // 4.
    savedRows = console.screen().rows();
    // 5. A missing help file is not reported: help then shows nothing. The
    // file is opened now and read when help is first shown; in English the
    // English one beside it.
    help.setTextDecoder([](std::string_view text) { return decodeSourceText(text).text; });
    help.openForLater(files, helpFileFor(config.helpFile, kit.texts.language(), files), 2, 5);
    // 6.
    SetUpScreen();
    // 7.–8.
    ShowAbout(kit);
    window.DrawStatusLine(context_.statusFlags());
    // 9.
    loadStartupAliases(context_);
}

bool Program::claimWorkingFiles() {
    WorkProtocol* work = context_.workProtocol();
    if (!work) return true;
    switch (work->claim(config.protocolDir)) {
        case WorkingFiles::Claim::Claimed: return true;
        case WorkingFiles::Claim::InUse:
            Inform(kit, std::string("Папка протокола занята другой программой: "_cp866) + config.protocolDir);
            return false;
        case WorkingFiles::Claim::Refused: {
            const WorkingFiles& refused = *work->refusedFolder();
            const std::string owner = utf8ToCp866(hostUserName(refused.refusedOwner()));
            if (refused.refusedLock() && refused.refusedAsOtherUsers())
                Inform(kit, std::string("Папка протокола занята пользователем "_cp866) + owner + ": " + config.protocolDir);
            else if (refused.refusedAsOtherUsers())
                Inform(kit, std::string("Рабочий файл принадлежит пользователю "_cp866) + owner + ": " + refused.refusedFile());
            else
                Inform(kit, std::string("Рабочий файл - ссылка или не обычный файл: "_cp866) + refused.refusedFile());
            return false;
        }
        case WorkingFiles::Claim::Failed:
            Inform(kit, std::string("Протокол не будет записываться: "_cp866) + config.protocolDir);
            return true;
    }
    return true;
}

void Program::offerRestore() {
    WorkProtocol* work = context_.workProtocol();
    if (!work || !work->recordingLeftBehind()) return;
    if (!Ask(kit, "Работа прервалась. Восстановить вывод?"_cp866)) return;
    ScreenOpenDecisions decisions(context_);
    if (work->restore(decisions)) session.flags.derivationChanged = true;
}

void Program::SetUpScreen() {
    font = LoadScreenFont(console, files, config);
    console.screen().setTextPairs(kTextPairs);
    window.SetUpScreen();
    int rows = console.screen().rows();
    help.move((80 - HelpViewer::kWidth) / 2 + 1, (rows - kHelpRows) / 2 + 1, (rows + kHelpRows) / 2);
}

void Program::followDisplaySize() {
    refitPending_ = false;
    if (console.fittingRows() != console.screen().rows()) SetScreenSize(console.bigScreen());
}

void Program::SetScreenSize(bool big) {
    console.setScreenSize(big);
    SetUpScreen();
    window.DrawStatusLine(context_.statusFlags());
    window.Redisplay();
}

// ---- the passes ----

void Program::loadCurrentLogic() {
    LogicLoadReport loaded = session.loadLogic(files, config.logicFile);
    for (const Diagnostic& problem : loaded.messages) context_.report(problem);
    // Without its logic nothing can be typed: the user is told which file
    // is missing before the empty window.
    if (loaded.readError == EFBIG)
        Inform(kit, std::string("Файл логики слишком велик: "_cp866) + config.logicFile);
    else if (loaded.readError == EINVAL)
        Inform(kit, std::string("Файл логики - не обычный файл: "_cp866) + config.logicFile);
    else if (!loaded.fileFound)
        Inform(kit, std::string("Файл логики не найден: "_cp866) + config.logicFile);
    if (loaded.axiomsLeftOut > 0)
        Inform(kit, std::string("Мало памяти: загружено аксиом "_cp866) +
                        std::to_string(loaded.axiomsInFile - loaded.axiomsLeftOut) + std::string(" из "_cp866) +
                        std::to_string(loaded.axiomsInFile));
    state_.reloadLogic = false;
    if (session.switches.aliasView) RecomputeAliasMatches(context_);
    session.engine.derivation.clearDerivation();
    session.engine.derivation.openInitialGap();
    window.SetViewStyle(firstPass ? ViewStyle(config.viewStyle) : window.viewStyle());
    firstPass = false;
}

void Program::startPass(bool first) {
    if (!first && state_.openAfterLoad.empty()) ChooseLogicSystem();
    loadCurrentLogic();
    if (first) offerRestore();
    if (state_.openAfterLoad.empty()) return;
    const std::string name = std::move(state_.openAfterLoad);
    state_.openAfterLoad.clear();
    openDerivationFile(context_, name);
}

void Program::run() {
    try {
        startUp();
        if (!claimWorkingFiles()) {
            refusedStart_ = true;
            console.mouse().hide();
            return;
        }
        for (bool first = true; !state_.quitRequested; first = false) {
            startPass(first);
            while (commandCycle()) {
            }
            if (!state_.quitRequested) {
                session.protocol().StopRecording();
                session.protocol().StopReplay();
            }
        }
    } catch (const QuitRequest&) {
        state_.quitRequested = true;
        quitUnasked = true;
    }
    shutDown();
}

bool Program::commandCycle() {
    if (!session.protocol().recording()) session.protocol().StartRecording();
    if (session.flags.derivationComplete) {
        console.tone(Tone{});
        if (session.flags.continuousReplay()) {
            // The finished derivation is drawn although the replay suppresses drawing.
            session.flags.replaying = false;
            window.Redisplay();
            session.flags.replaying = true;
        }
        // No gap is left, but the proof may rest on lines a file brought
        // that do not check; and the kernel has the last word.
        if (session.engine.derivation.holdsUnverified()) Inform(kit, kRestsOnUnverified);
        else if (int line = kernelObjection(session.engine); line != 0)
            Inform(kit, std::string("Независимая проверка не приняла вывод"_cp866) +
                            (line > 0 ? std::string(": строка "_cp866) + std::to_string(line) : std::string()));
        else Inform(kit, "Вывод завеpшен"_cp866);
        session.flags.derivationComplete = false;
    }
    // A continuous replay draws nothing; its end draws the status line.
    if (!session.flags.continuousReplay() && session.engine.derivation.holdsUnverified() != unverifiedShown_) {
        unverifiedShown_ = !unverifiedShown_;
        window.DrawStatusLine(context_.statusFlags());
    }
    if (session.flags.replaying && session.flags.stepReplay) {
        state_.helpTopic = topic::StepReplay;
        stepReplayCommand(ReadCommand(window.context(), window.list()));
    } else if (session.flags.replaying) {
        if (!session.protocol().ReplayStep()) session.protocol().StopReplay();
    } else {
        state_.helpTopic = topic::Derivation;
        if (refitPending_) followDisplaySize();
        idle_ = true;
        int code = ReadCommand(window.context(), window.list());
        idle_ = false;
        normalCommand(code);
    }
    // The command's records reach the host together; a continuous replay's
    // when it ends.
    if (!session.flags.continuousReplay())
        if (WorkProtocol* work = context_.workProtocol()) work->flushRecording();
    return !state_.quitRequested && !state_.reloadLogic;
}

void Program::aliasViewOff() {
    if (!session.switches.aliasView) return;
    session.switches.aliasView = false;
    window.Redisplay();
}

void Program::stepReplayCommand(int code) {
    switch (code) {
        case command::Space:
            aliasViewOff();
            if (!session.protocol().ReplayStep()) session.protocol().StopReplay();
            break;
        case command::Escape:
            aliasViewOff();
            if (Ask(kit, "Прекратить чтение протокола ?"_cp866)) session.protocol().StopReplay();
            break;
        case command::Return:
            aliasViewOff();
            session.flags.stepReplay = false;
            break;
        default: viewKey(code); break;
    }
}

// Ctrl+F, Ctrl+G, Ctrl+S and Ctrl+A, in normal work and while stepping.
bool Program::viewKey(int code) {
    switch (code) {
        case command::FullView: context_.switchView(ViewStyle::Full); return true;
        case command::GraphView: context_.switchView(ViewStyle::Graph); return true;
        case command::ShortView: context_.switchView(ViewStyle::Short); return true;
        case command::AliasView: aliasViewCommand(context_); return true;
        default: return false;
    }
}

void Program::normalCommand(int code) {
    Derivation& d = session.engine.derivation;
    switch (code) {
        case command::LeftButton:
            if (console.mouse().lastEvent().row != 1) break;
            console.mouse().putBack();
            [[fallthrough]];
        case command::Escape:
            refreshMenu();
            DispatchMenuCommand(RunMenu(menuBar, kit));
            if (state_.applyRuleRequested) OpenRuleList();
            state_.applyRuleRequested = false;
            break;
        case command::Enter:
            enter();
            break;
        case command::CurrentRowClicked:
            if (d.currentLine()->ownsSubderivation()) enter();
            else if (session.leaveCommand()) window.Redisplay();
            break;
        case command::Leave:
            if (session.leaveCommand()) window.Redisplay();
            break;
        case command::Prove:
            DispatchMenuCommand(menu::Prove);
            break;
        case command::NextGoal:
        case command::PreviousGoal:
            goToOpenGoal(code == command::NextGoal);
            break;
        case command::Space:
        case command::RightButton:
            aliasViewOff();
            if (window.hotKeyRule != 0) {
                applyRule(window.hotKeyRule);
            } else {
                OpenRuleList();
            }
            break;
        default:
            viewKey(code);
            break;
    }
}

// Enter: in the Graph view the cursor goes on from the entered line to the
// next line there is (an owner or a gap), or to the first one.
void Program::enter() {
    Derivation& d = session.engine.derivation;
    DerivationLine* entered = d.currentLine();
    if (!session.enterCommand()) return;
    if (window.viewStyle() == ViewStyle::Graph) {
        DerivationLine* next = nextShown(d, entered, ViewStyle::Graph);
        if (!next) next = nextShown(d, &d.derivationRoot, ViewStyle::Graph);
        if (next) d.setCurrent(next);
    }
    window.Redisplay();
}

void Program::applyRule(int slot) {
    // A change made by the user, not by a replay.
    if (!session.flags.replaying && session.engine.rules[slot]) session.flags.derivationChanged = true;
    Derivation& d = session.engine.derivation;
    DerivationLine* goal = d.currentOwner()->lastChild;
    DerivationLine* gap = goal && goal->prev && goal->prev->gap() ? goal->prev : nullptr;
    const int firstNewNumber = d.lineCounter;
    {
        CursorOnLastRow placed(window.cursorPlacement);
        // The dialogue shows what stopped it.
        const bool applied = session.applyRule(slot, *dialogue).applied;
        // Whether it applied or not, as the menu's commands that record.
        state_.redoAvailable = false;
        if (!applied) return;
    }
    // A replay makes the moves from their own records.
    const InferenceRule* rule = session.engine.rules[slot];
    if (!session.switches.followGoal || session.flags.replaying || !gap || !rule ||
        behaviour(rule->kind) != RuleKind::Backward)
        return;
    if (DerivationLine* opened = gapOpenedBy(d, gap, firstNewNumber)) showGoal(opened);
}

void Program::goToOpenGoal(bool forward) {
    DerivationLine* gap = openGoalFrom(session.engine.derivation, session.engine.derivation.currentLine(), forward);
    if (!gap) {
        console.tone(Tone{});
        return;
    }
    showGoal(gap);
}

// Into the gap's subderivation, the cursor on its goal (or on the gap where
// the view shows no goals), near the window's foot so that what the goal
// rests on is in view above it.
void Program::showGoal(DerivationLine* gap) {
    Derivation& d = session.engine.derivation;
    goToGap(session, gap);
    if (d.currentOwner() == gap->owner) {
        DerivationLine* goal = gap->next;
        d.setCurrent(goal && shownInView(d, goal, window.viewStyle()) ? goal : gap);
    }
    CursorOnLastRow placed(window.cursorPlacement);
    window.Redisplay();
}

// ---- menu commands ----

void Program::DispatchMenuCommand(int code) {
    const MenuCommand* command = findMenuCommand(code);
    if (!command || (command->enabled && !command->enabled(context_))) return;
    const int outer = commandTopic;
    commandTopic = code;
    command->run(context_);
    if (command->disablesRedo) state_.redoAvailable = false;
    commandTopic = outer;
}

// ---- help ----

// The menus, pick lists and line editors name their own topics, or take
// the topic of the command they serve; while an error's box is up, its
// topic is shown instead (ReportError).
void Program::ShowContextHelp(int, int topic) { showHelpTopic(topic != 0 ? topic : commandTopic); }

void Program::showHelpTopic(int shown) { help.show(kit, shown); }

// ---- shut-down ----

void Program::shutDown() {
    // Already on the way out: a request to quit has nothing left to end.
    console.onQuitRequest = nullptr;
    session.protocol().StopRecording();
    if (session.switches.autoSaveConfig) DispatchMenuCommand(menu::SaveConfig);
    if (WorkProtocol* work = context_.workProtocol()) {
        // Ended without the question whether to save: the changed work stays
        // in its recording, which the next start offers back.
        if (quitUnasked && session.flags.derivationChanged) work->releaseKeepingRecording();
        else work->release();
    }
    console.mouse().hide();
    console.setScreenSize(savedRows > 25);
}

}  // namespace vtx
