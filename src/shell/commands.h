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

// The handlers, by menu (some live with their feature: ExportCommand in
// shell/export_command.h, PrintCommand and ChoosePrinterType in
// shell/printing.h).
void NewCommand(CommandContext&);
void ModifyCommand(CommandContext&);
void LogicCommand(CommandContext&);
void OpenCommand(CommandContext&);
void SaveCommand(CommandContext&);
void SaveTreeCommand(CommandContext&);
// Save and Save as; true when the recording was saved.
bool SaveRecording(CommandContext&);
// File/Open after its name was accepted.
void OpenDerivationFile(CommandContext&, const std::string& name);
// The Aliases box.
void aliasesNewCommand(CommandContext&);
void aliasesModifyCommand(CommandContext&);
void aliasesOpenCommand(CommandContext&);
void aliasesSaveAsCommand(CommandContext&);
void aliasesMergeCommand(CommandContext&);
void QuitCommand(CommandContext&);

void ApplyRuleCommand(CommandContext&);
void MinimizeCommand(CommandContext&);
void RenumberCommand(CommandContext&);
void UndoCommand(CommandContext&);
void RedoCommand(CommandContext&);

void FullViewCommand(CommandContext&);
void ShortViewCommand(CommandContext&);
void GraphViewCommand(CommandContext&);
void AliasViewCommand(CommandContext&);
void Lines25Command(CommandContext&);
void Lines43Command(CommandContext&);

void RemarkCommand(CommandContext&);
void ProveCommand(CommandContext&);
void FilterCommand(CommandContext&);
void UnificationCommand(CommandContext&);
void GeneralizationCommand(CommandContext&);
void AutoMinimizeCommand(CommandContext&);
void ConfigAutoSaveCommand(CommandContext&);
void SaveConfigCommand(CommandContext&);
void FollowGoalCommand(CommandContext&);

void ContentsCommand(CommandContext&);
void HelpOnHelpCommand(CommandContext&);
void AboutCommand(CommandContext&);

// A command whose item is on the menu but which the program cannot carry
// out yet: a message box says so.
void NotBuiltCommand(CommandContext&);

}  // namespace vtx
