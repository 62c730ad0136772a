// What the menu's commands, and the windows and dialogues they open, see of
// the program: each piece of a run once, by reference, the state the
// commands and the main loop share, and the few things only the program
// itself can do. The program owns all of it and hands this view out; a
// command never reaches the program behind it.
#pragma once

#include <string>

#include "engine/session.h"
#include "files/alias_table.h"
#include "logic/config.h"
#include "platform/host_file_system.h"
#include "shell/derivation_window.h"
#include "tui/kit.h"

namespace vtx {

class WorkProtocol;

// The program-wide state of the main loop that commands read or set.
struct CommandState {
    // The pass ends and a logic is loaded (File/Logic, or a file of another logic).
    bool reloadLogic = false;
    bool quitRequested = false;
    // The main loop opens the rule list once the menu is gone.
    bool applyRuleRequested = false;
    bool aliasTableSaved = true;
    // Redo can be chosen (only after Undo).
    bool redoAvailable = false;
    // The topic of the window or dialogue at work (shell/help_topics.h).
    int helpTopic = 0;
    // The form last chosen in the Export's list (1: the tabular in code page 866).
    int exportFormItem = 1;
    // The label last given to a checkpoint, offered again.
    std::string checkpointLabel = "Lable";
    // A derivation file to open once the logic it was written in is
    // loaded (File/Open offered to load that logic).
    std::string openAfterLoad;
};

// What only the program can do for a command: lay the screen out anew,
// show its help.
class ProgramActions {
public:
    virtual void SetScreenSize(bool big) = 0;
    virtual void showHelpTopic(int topic) = 0;

protected:
    ~ProgramActions() = default;
};

class CommandContext {
public:
    CommandContext(Console& console, Kit& kit, FileSystem& files, Configuration& config, const std::string& configFile,
                   Session& session, DerivationWindow& window, AliasTable& aliases, CommandState& state,
                   ProgramActions& program)
        : console(console),
          kit(kit),
          files(files),
          config(config),
          configFile(configFile),
          session(session),
          window(window),
          aliases(aliases),
          state(state),
          program_(program) {}

    Console& console;
    Kit& kit;
    FileSystem& files;
    Configuration& config;
    // The file the configuration was read from and Save Config writes.
    const std::string& configFile;
    // The core: errors, formulas, engine, flags, switches, rules, protocol.
    Session& session;
    DerivationWindow& window;
    AliasTable& aliases;
    CommandState& state;

    // The protocol of this run, or null where another one was installed.
    WorkProtocol* workProtocol() const;
    StatusFlags statusFlags() const;
    // The error box of a diagnostic: the one way errors reach the user.
    void report(const Diagnostic& error) const;
    // " Внимание ! " "Вывод будет уничтожен !": true for Yes.
    bool askDestroyDerivation() const;
    // A view switch: from the first line shown, or, with Follow Goal on,
    // keeping the current line.
    void switchView(ViewStyle style) const;

    void SetScreenSize(bool big) const { program_.SetScreenSize(big); }
    void showHelpTopic(int topic) const { program_.showHelpTopic(topic); }

private:
    ProgramActions& program_;
};

}  // namespace vtx
