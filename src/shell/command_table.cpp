// The table of the menu's commands, in the order of the menu.
#include "shell/commands.h"

#include <algorithm>

#include "shell/command_context.h"
#include "shell/export_command.h"
#include "shell/menu_bar.h"
#include "shell/printing.h"
#include "text/cp866.h"
#include "tui/message_box.h"

namespace vtx {

namespace {

bool redoAvailable(const CommandContext& c) { return c.state.redoAvailable; }

constexpr bool kDisablesRedo = true;

constexpr MenuCommand kCommands[] = {
    {menu::New, NewCommand, nullptr, kDisablesRedo},
    {menu::Modify, ModifyCommand, nullptr, kDisablesRedo},
    {menu::Open, OpenCommand, nullptr, kDisablesRedo},
    {menu::Save, SaveCommand},
    {menu::SaveAs, SaveCommand},
    {menu::SaveTree, SaveTreeCommand},
    {menu::Logic, LogicCommand, nullptr, kDisablesRedo},
    {menu::AliasesNew, aliasesNewCommand},
    {menu::AliasesModify, aliasesModifyCommand},
    {menu::AliasesOpen, aliasesOpenCommand},
    {menu::AliasesSaveAs, aliasesSaveAsCommand},
    {menu::AliasesMerge, aliasesMergeCommand},
    {menu::Export, ExportCommand},
    {menu::Print, PrintCommand},
    {menu::ChoosePrinter, ChoosePrinterType},  // on no menu: the printer-type list

    {menu::Undo, UndoCommand},
    {menu::Redo, RedoCommand, redoAvailable, kDisablesRedo},
    {menu::ApplyRule, ApplyRuleCommand},
    {menu::Minimize, MinimizeCommand, nullptr, kDisablesRedo},
    {menu::Renumber, RenumberCommand, nullptr, kDisablesRedo},

    {menu::Full, FullViewCommand},
    {menu::Short, ShortViewCommand},
    {menu::Graph, GraphViewCommand},
    {menu::AliasView, AliasViewCommand},
    {menu::Lines25, Lines25Command},
    {menu::Lines43, Lines43Command},

    {menu::Remark, RemarkCommand, nullptr, kDisablesRedo},
    {menu::Prove, ProveCommand, nullptr, kDisablesRedo},
    {menu::Filter, FilterCommand},
    {menu::Unification, UnificationCommand},
    {menu::Generalization, GeneralizationCommand, nullptr, kDisablesRedo},
    {menu::AutoMinimize, AutoMinimizeCommand},
    {menu::ConfigAutoSave, ConfigAutoSaveCommand},
    {menu::SaveConfig, SaveConfigCommand},
    {menu::FollowGoal, FollowGoalCommand},

    {menu::Contents, ContentsCommand},
    {menu::HelpOnHelp, HelpOnHelpCommand},
    {menu::About, AboutCommand},

    {menu::Quit, QuitCommand},
};

}  // namespace

std::span<const MenuCommand> menuCommands() { return kCommands; }

const MenuCommand* findMenuCommand(int code) {
    auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                           [code](const MenuCommand& c) { return c.code == code; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

void NotBuiltCommand(CommandContext& c) { Inform(c.kit, "Эта команда пока не выполняется"_cp866); }

}  // namespace vtx
