// The menu's commands as one table: each code with its handler and the rule
// that says whether its item can be chosen. A command that is not built yet
// is in the table too and says so when chosen. Adding a command is a line
// in the table (command_table.cpp) and its handler in a file of its own.
#pragma once

#include <span>
#include <string>

namespace vtx {

class CommandContext;

struct MenuCommand {
    int code;
    void (*run)(CommandContext&);
    bool (*enabled)(const CommandContext&) = nullptr;  // none: always enabled
    // Redo is disabled after the command has run: it records, or replaces
    // what the redo file would bring back.
    bool disablesRedo = false;
};

std::span<const MenuCommand> menuCommands();

// The table's entry for a code, or null (0, and the codes of items that
// open a box, have none).
const MenuCommand* findMenuCommand(int code);

// The handlers, by menu (some live with their feature: exportCommand in
// shell/export_command.h, printCommand and choosePrinterCommand in
// shell/printing.h).
void newCommand(CommandContext&);
void modifyCommand(CommandContext&);
void logicCommand(CommandContext&);
void openCommand(CommandContext&);
void saveCommand(CommandContext&);
void saveTreeCommand(CommandContext&);
// Save and Save as; true when the recording was saved.
bool saveRecording(CommandContext&);
// File/Open after its name was accepted.
void openDerivationFile(CommandContext&, const std::string& name);
// The Aliases box.
void aliasesNewCommand(CommandContext&);
void aliasesModifyCommand(CommandContext&);
void aliasesOpenCommand(CommandContext&);
void aliasesSaveAsCommand(CommandContext&);
void aliasesMergeCommand(CommandContext&);
void quitCommand(CommandContext&);

void applyRuleCommand(CommandContext&);
void minimizeCommand(CommandContext&);
void renumberCommand(CommandContext&);
void undoCommand(CommandContext&);
void redoCommand(CommandContext&);

void fullViewCommand(CommandContext&);
void shortViewCommand(CommandContext&);
void graphViewCommand(CommandContext&);
void aliasViewCommand(CommandContext&);
void lines25Command(CommandContext&);
void lines43Command(CommandContext&);

void remarkCommand(CommandContext&);
void proveCommand(CommandContext&);
void filterCommand(CommandContext&);
void unificationCommand(CommandContext&);
void generalizationCommand(CommandContext&);
void autoMinimizeCommand(CommandContext&);
void configAutoSaveCommand(CommandContext&);
void saveConfigCommand(CommandContext&);
void followGoalCommand(CommandContext&);

void contentsCommand(CommandContext&);
void helpOnHelpCommand(CommandContext&);
void aboutCommand(CommandContext&);

// A command whose item is on the menu but which the program cannot carry
// out yet: a message box says so.
void notBuiltCommand(CommandContext&);

}  // namespace vtx
