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
    {menu::New, newCommand, nullptr, kDisablesRedo},
    {menu::Modify, modifyCommand, nullptr, kDisablesRedo},
    {menu::Open, openCommand, nullptr, kDisablesRedo},
    {menu::Save, saveCommand},
    {menu::SaveAs, saveCommand},
    {menu::SaveTree, saveTreeCommand},
    {menu::Logic, logicCommand, nullptr, kDisablesRedo},
    {menu::AliasesNew, aliasesNewCommand},
    {menu::AliasesModify, aliasesModifyCommand},
    {menu::AliasesOpen, aliasesOpenCommand},
    {menu::AliasesSaveAs, aliasesSaveAsCommand},
    {menu::AliasesMerge, aliasesMergeCommand},
    {menu::Export, exportCommand},
    {menu::Print, printCommand},
    {menu::ChoosePrinter, choosePrinterCommand},  // on no menu: the printer-type list

    {menu::Undo, undoCommand},
    {menu::Redo, redoCommand, redoAvailable, kDisablesRedo},
    {menu::ApplyRule, applyRuleCommand},
    {menu::Minimize, minimizeCommand, nullptr, kDisablesRedo},
    {menu::Renumber, renumberCommand, nullptr, kDisablesRedo},

    {menu::Full, fullViewCommand},
    {menu::Short, shortViewCommand},
    {menu::Graph, graphViewCommand},
    {menu::AliasView, aliasViewCommand},
    {menu::Lines25, lines25Command},
    {menu::Lines43, lines43Command},

    {menu::Remark, remarkCommand, nullptr, kDisablesRedo},
    {menu::Prove, proveCommand, nullptr, kDisablesRedo},
    {menu::Filter, filterCommand},
    {menu::Unification, unificationCommand},
    {menu::Generalization, generalizationCommand, nullptr, kDisablesRedo},
    {menu::AutoMinimize, autoMinimizeCommand},
    {menu::ConfigAutoSave, configAutoSaveCommand},
    {menu::SaveConfig, saveConfigCommand},
    {menu::FollowGoal, followGoalCommand},

    {menu::Contents, contentsCommand},
    {menu::HelpOnHelp, helpOnHelpCommand},
    {menu::About, aboutCommand},

    {menu::Quit, quitCommand},
};

}  // namespace

std::span<const MenuCommand> menuCommands() { return kCommands; }

const MenuCommand* findMenuCommand(int code) {
    auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                           [code](const MenuCommand& c) { return c.code == code; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

void notBuiltCommand(CommandContext& c) { Inform(c.kit, "Эта команда пока не выполняется"_cp866); }

}  // namespace vtx
