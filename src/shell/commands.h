// The menu's commands as one table: each code with its handler and the rule
// that says whether its item can be chosen. A command that is not built yet
// is in the table too and says so when chosen. Adding a command is a line
// in the table (command_table.cpp) and its handler in a file of its own.
#pragma once

#include <span>
#include <string>

namespace vtx {

class Program;

struct MenuCommand {
    int code;
    void (*run)(Program&);
    bool (*enabled)(const Program&) = nullptr;  // none: always enabled
    // Redo is disabled after the command has run: it records, or replaces
    // what the redo file would bring back.
    bool disablesRedo = false;
};

std::span<const MenuCommand> menuCommands();

// The table's entry for a code, or null (0, and the codes of items that
// open a box, have none).
const MenuCommand* findMenuCommand(int code);

// The handlers, by menu (some live with their feature: AliasesNew,
// AliasesModify in shell/alias_commands.h, ExportCommand in
// shell/export_command.h, PrintCommand and ChoosePrinterType in
// shell/printing.h).
void NewCommand(Program&);
void ModifyCommand(Program&);
void LogicCommand(Program&);
void OpenCommand(Program&);
void SaveCommand(Program&);
void SaveTreeCommand(Program&);
// Save and Save as; true when the recording was saved.
bool SaveRecording(Program&);
// File/Open after its name was accepted.
void OpenDerivationFile(Program&, const std::string& name);
void AliasesOpenCommand(Program&);
void AliasesSaveAsCommand(Program&);
void AliasesMergeCommand(Program&);
void QuitCommand(Program&);

void ApplyRuleCommand(Program&);
void MinimizeCommand(Program&);
void RenumberCommand(Program&);
void UndoCommand(Program&);
void RedoCommand(Program&);

void FullViewCommand(Program&);
void ShortViewCommand(Program&);
void GraphViewCommand(Program&);
void AliasViewCommand(Program&);
void Lines25Command(Program&);
void Lines43Command(Program&);

void RemarkCommand(Program&);
void ProveCommand(Program&);
void FilterCommand(Program&);
void UnificationCommand(Program&);
void GeneralizationCommand(Program&);
void AutoMinimizeCommand(Program&);
void ConfigAutoSaveCommand(Program&);
void SaveConfigCommand(Program&);
void FollowGoalCommand(Program&);

void ContentsCommand(Program&);
void HelpOnHelpCommand(Program&);
void AboutCommand(Program&);

// A command whose item is on the menu but which the program cannot carry
// out yet: a message box says so.
void NotBuiltCommand(Program&);

}  // namespace vtx
