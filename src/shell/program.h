// The interactive program veritrax: the program-wide state, the start-up in
// its order, the outer loop (one pass per logic system), the inner command
// loop in its three modes, the dispatch of the menu commands (their table is
// shell/commands.h), context help, and shut-down.
#pragma once

#include <string>

#include "engine/session.h"
#include "files/alias_table.h"
#include "logic/config.h"
#include "platform/host_file_system.h"
#include "shell/derivation_window.h"
#include "shell/menu_bar.h"
#include "shell/screen_fonts.h"
#include "tui/help_viewer.h"
#include "tui/kit.h"

namespace vtx {

class ScreenRuleDialogue;
class ScreenProtocol;
class WorkProtocol;

// Thrown from a wait for input when the user asks to end the program while
// the display cannot show it; run() ends the program as Quit does.
struct QuitRequest {};

class Program {
public:
    Program(Console& console, const HostPlaces& places);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up, the logic passes until Quit, shut-down. The terminal is
    // left for the caller to restore.
    void run();

    // The pieces, in the order they are made.
    Console& console;
    Kit kit;
    FileSystem files;
    Configuration config;
    // The file the configuration was read from and Save Config writes.
    std::string configFile{kConfigFileName};
    // The core: errors, heap, formulas, engine, switches, rules, protocol.
    Session session;
    ErrorState& errors;
    FormulaContext& fc;
    Engine& engine;
    WorkFlags& flags;
    Switches& switches;
    DerivationWindow window;
    MenuTree menuBar;
    HelpViewer help;
    std::unique_ptr<ScreenRuleDialogue> dialogue;
    std::unique_ptr<ScreenProtocol> protocolScreen;
    ScreenFont font;
    AliasTable aliases;

    // Program-wide state of the main loop.
    bool reloadLogic = false;
    bool quitRequested = false;
    bool applyRuleRequested = false;
    bool aliasTableSaved = true;
    // Redo can be chosen (only after Undo).
    bool redoAvailable = false;
    // The topic of the window or dialogue at work (shell/help_topics.h).
    int helpTopic = 0;
    // The menu command being carried out: the topic of its dialogues that
    // name none of their own (the file-name prompt, the file picker).
    int commandTopic = 0;
    int savedRows = 25;
    int lastRuleSlot = 1;
    // The form last chosen in the Export's list (1: the tabular in code page 866).
    int exportFormItem = 1;
    // The label last given to a checkpoint, offered again.
    std::string checkpointLabel = "Lable";
    bool firstPass = true;  // the first pass takes the view style of the configuration
    // The run was refused its protocol folder and ended at once: the
    // program's exit status says so.
    bool refusedStart = false;
    // The user asked to end while nothing could be shown: no question was
    // asked, so the recording is kept for the next start to offer back.
    bool quitUnasked = false;
    // A derivation file to open once the logic it was written in is
    // loaded (File/Open offered to load that logic).
    std::string openAfterLoad;

    // The phases, for tests that drive the program step by step.
    void startUp();
    // The protocol folder taken for this run; false when another running
    // program holds it, or a working file there is a link or another
    // user's (the user is told so, and this run ends).
    bool claimWorkingFiles();
    // A recording left by a run that died is offered for restoring.
    void offerRestore();
    void loadCurrentLogic();
    // The start of a pass: the logic chosen (from the second pass on, unless
    // a derivation waits for its logic), loaded, and what waits opened.
    void startPass(bool first);
    bool commandCycle();  // one cycle of the inner loop; false once the pass ends
    void shutDown();

    // Performs a menu code through the command table (shell/commands.h).
    void DispatchMenuCommand(int code);
    void ShowContextHelp(int kind, int topic);
    void showHelpTopic(int topic);
    bool ChooseLogicSystem();
    void OpenRuleList();
    void SetScreenSize(bool big);
    void applyRule(int slot);
    // The error box of a diagnostic: the one way errors reach the user.
    void report(const Diagnostic& error);
    StatusFlags statusFlags() const;
    MenuMarks menuMarks() const;

    // For the commands.
    // The protocol of this run, or null where another one was installed.
    WorkProtocol* workProtocol();
    void setRedo(bool enabled);
    void toggleAliasView();
    // A view switch: from the first line shown, or, with Follow Goal on,
    // keeping the current line.
    void switchView(ViewStyle style);
    // " Внимание ! " "Вывод будет уничтожен !": true for Yes.
    bool askDestroyDerivation();

private:
    void normalCommand(int code);
    void stepReplayCommand(int code);
    bool viewKey(int code);
    void refreshMenu();
    void enter();
    void goToOpenGoal(bool forward);
    void showGoal(DerivationLine* gap);
    void aliasViewOff();
    void SetUpScreen();
    void followDisplaySize();

    // Waiting for a command in the main loop, where the screen can be laid
    // out anew at once when the display's size changes; elsewhere that waits
    // for the next command.
    bool idle_ = false;
    bool refitPending_ = false;
    // What the status line last said about unverified lines.
    bool unverifiedShown_ = false;
};

}  // namespace vtx
