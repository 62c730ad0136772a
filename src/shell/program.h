// The interactive program veritrax: the program-wide state (which its
// commands see through shell/command_context.h), the start-up in its order,
// the outer loop (one pass per logic system), the inner command loop in its
// three modes, the dispatch of the menu commands (their table is
// shell/commands.h), context help, and shut-down.
#pragma once

#include <string>

#include "engine/session.h"
#include "files/alias_table.h"
#include "logic/config.h"
#include "platform/host_file_system.h"
#include "shell/command_context.h"
#include "shell/derivation_window.h"
#include "shell/menu_bar.h"
#include "shell/screen_fonts.h"
#include "tui/help_viewer.h"
#include "tui/kit.h"

namespace vtx {

class ScreenRuleDialogue;
class ScreenProtocol;

// Thrown from a wait for input when the user asks to end the program while
// the display cannot show it; run() ends the program as Quit does.
struct QuitRequest {};

class Program : private ProgramActions {
public:
    Program(Console& console, const HostPlaces& places);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up, the logic passes until Quit, shut-down. The terminal is
    // left for the caller to restore.
    void run();
    // The run was refused its protocol folder and ended at once: the
    // program's exit status says so.
    bool refusedStart() const { return refusedStart_; }

    // The pieces of the run as the commands see them; tests drive and
    // inspect the program through the same view.
    CommandContext& context() { return context_; }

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
    // The logic list of a new pass, and a rule applied from the rule list
    // or its hot key, as the loop calls them.
    bool ChooseLogicSystem();
    void applyRule(int slot);
    // What the menu's items show as on (the switches, the view, the size).
    MenuMarks menuMarks() const;

    // For tests only: what the program keeps to itself.
    const ScreenFont& fontForTests() const { return font; }
    MenuTree& menuBarForTests() { return menuBar; }
    HelpViewer& helpForTests() { return help; }
    std::string& configFileForTests() { return configFile; }

private:
    void SetScreenSize(bool big) override;
    void showHelpTopic(int topic) override;
    void ShowContextHelp(int kind, int topic);
    void OpenRuleList();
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

    // The pieces, in the order they are made.
    Console& console;
    Kit kit;
    FileSystem files;
    Configuration config;
    // The file the configuration was read from and Save Config writes.
    std::string configFile{kConfigFileName};
    // The core: errors, heap, formulas, engine, switches, rules, protocol.
    Session session;
    DerivationWindow window;
    MenuTree menuBar;
    HelpViewer help;
    ScreenFont font;
    AliasTable aliases;
    CommandState state_;
    CommandContext context_;
    std::unique_ptr<ScreenRuleDialogue> dialogue;
    std::unique_ptr<ScreenProtocol> protocolScreen;

    // The menu command being carried out: the topic of its dialogues that
    // name none of their own (the file-name prompt, the file picker).
    int commandTopic = 0;
    int savedRows = 25;
    int lastRuleSlot = 1;
    bool firstPass = true;  // the first pass takes the view style of the configuration
    bool refusedStart_ = false;
    // The user asked to end while nothing could be shown: no question was
    // asked, so the recording is kept for the next start to offer back.
    bool quitUnasked = false;

    // Waiting for a command in the main loop, where the screen can be laid
    // out anew at once when the display's size changes; elsewhere that waits
    // for the next command.
    bool idle_ = false;
    bool refitPending_ = false;
    // What the status line last said about unverified lines.
    bool unverifiedShown_ = false;
};

}  // namespace vtx
