// The menu bar on screen row 1: its tree exactly as the program offers it
// (texts, columns, rows, hot keys, command codes), the check marks of the
// switch items, and choosing from it. The codes double as help topics.
#pragma once

#include <functional>

#include "formula/switches.h"
#include "tui/menu_tree.h"

namespace vtx {

// Command codes of the menu items.
namespace menu {
inline constexpr int Renumber = 10;
inline constexpr int SaveTree = 11;
inline constexpr int New = 12;
inline constexpr int Open = 13;
inline constexpr int Export = 14;
inline constexpr int Print = 15;
inline constexpr int Modify = 16;
inline constexpr int Minimize = 17;
inline constexpr int Remark = 21;
inline constexpr int Prove = 22;
inline constexpr int Logic = 50;
inline constexpr int ChoosePrinter = 60;  // issued by no menu item
inline constexpr int Lines25 = 62;
inline constexpr int Lines43 = 63;
inline constexpr int Generalization = 64;
inline constexpr int Filter = 65;
inline constexpr int Unification = 66;
inline constexpr int Full = 67;
inline constexpr int Short = 68;
inline constexpr int Graph = 69;
inline constexpr int SaveConfig = 72;
inline constexpr int ConfigAutoSave = 73;
inline constexpr int AutoMinimize = 74;
inline constexpr int FollowGoal = 76;
inline constexpr int AliasView = 80;
inline constexpr int AliasesNew = 81;
inline constexpr int AliasesModify = 82;
inline constexpr int AliasesOpen = 83;
inline constexpr int AliasesSaveAs = 84;
inline constexpr int AliasesMerge = 85;
inline constexpr int Save = 90;
inline constexpr int SaveAs = 91;
inline constexpr int Undo = 92;
inline constexpr int Redo = 93;
inline constexpr int ApplyRule = 94;
inline constexpr int About = 95;
inline constexpr int HelpOnHelp = 100;
inline constexpr int Contents = 190;
inline constexpr int Quit = 200;
}  // namespace menu

// The state the check marks show.
struct MenuMarks {
    int screenRows = 25;
    int viewStyle = 1;
    Switches switches;
};

// The display hook: the item's leading blank becomes "√" when its switch is on.
std::string MarkMenuItem(std::string_view text, int code, const MenuMarks& marks);

// The whole tree, Redo disabled. `marks` is read whenever an item is drawn.
void BuildMenu(MenuTree& tree, std::function<MenuMarks()> marks);

// Shows the bar, lets the user choose, erases the menu; the code chosen, or
// 0 when the menu was left.
int RunMenu(MenuTree& tree, Kit& kit);

}  // namespace vtx
