// The scrolling list window: the derivation window, the premise and alias
// lists and the global substitution list are all one of these. It does not
// own its items; it walks its owner's cursor through five callbacks and
// turns keys and mouse clicks into command codes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/screen.h"
#include "tui/kit.h"

namespace vtx {

// Command codes of the list windows' key table.
namespace command {
inline constexpr int Down = 2;
inline constexpr int PageUp = 3;
inline constexpr int PageDown = 4;
inline constexpr int Help = 5;
inline constexpr int Home = 6;
inline constexpr int End = 8;
inline constexpr int First = 9;
inline constexpr int Last = 10;
inline constexpr int Up = 11;
inline constexpr int Left = 25;
inline constexpr int Right = 26;
inline constexpr int Leave = 27;   // Del
inline constexpr int Enter = 28;   // Ins
inline constexpr int Space = 29;
inline constexpr int Escape = 30;
inline constexpr int Return = 31;  // Enter
inline constexpr int LeftButton = 32;
inline constexpr int RightButton = 33;
inline constexpr int CurrentRowClicked = 34;
inline constexpr int FullView = 41;
inline constexpr int GraphView = 42;
inline constexpr int ShortView = 43;
inline constexpr int AliasView = 44;
// Beside the table's keys: Ctrl+N and Ctrl+P, the next and the previous open goal.
inline constexpr int NextGoal = 45;
inline constexpr int PreviousGoal = 46;
inline constexpr int Prove = 47;
}  // namespace command

struct ListWindow {
    bool drawn = false;
    std::uint8_t selectedText = 0x14;
    std::uint8_t selectedMark = 0x12;
    std::uint8_t plainText = 0x40;
    std::uint8_t plainMark = 0x42;
    int extra = 0;
    int row = 1;     // screen row of the current item within the window
    int width = 78;  // rows are padded to this many columns
    int height = 16;

    std::function<bool()> next;
    std::function<bool()> previous;
    // Optional: move straight to the first or the last item (Ctrl+Home,
    // Ctrl+End), where the owner can do so without stepping through them all.
    std::function<void()> first;
    std::function<void()> last;
    std::function<std::string()> itemText;
    std::function<void()> afterMove;
    std::function<void()> select;  // makes the window's region the screen's window
};

// What a typed number found: the item of that number (now current), none
// yet but one whose number begins with its digits, or neither.
enum class NumberFound { Item, Beginning, Nothing };

// Where RedrawList puts the current item: 0 keep its row, 1 row 2, 2 the
// last row, 3 the middle row.
struct ListContext {
    Kit& kit;
    int& cursorPlacement;
    // The rule hot key of the last key read (1..47), 0 for none.
    int& hotKeyRule;
    // Shows a help topic (Alt+H).
    std::function<void()> help;
    // Where it is set, digits typed are a line number: the cursor goes to
    // the item of that number. Enter, or a pause of kNumberPauseMs, ends the
    // number.
    std::function<NumberFound(int number)> goToNumber;
};

inline constexpr int kNumberPauseMs = 1000;

// While it lives, redraws put the current item on the window's last row
// (cursorPlacement 2); afterwards they keep its row again (0).
class CursorOnLastRow {
public:
    explicit CursorOnLastRow(int& cursorPlacement) : placement_(cursorPlacement) { placement_ = 2; }
    ~CursorOnLastRow() { placement_ = 0; }
    CursorOnLastRow(const CursorOnLastRow&) = delete;
    CursorOnLastRow& operator=(const CursorOnLastRow&) = delete;

private:
    int& placement_;
};

void DrawRow(ListContext& ctx, ListWindow& w, int row, bool selected);
void RedrawList(ListContext& ctx, ListWindow& w);

// The key loop: moves through the items and returns the commands that are
// the owner's business (25..31, 32 outside the window, 33, 34, 41..46).
int ReadCommand(ListContext& ctx, ListWindow& w);

// The list windows' key table with the rule hot keys: F2..F12, Shift+F1..,
// Ctrl+F1.., Alt+F1..F12 are rules 1..47 and read as Space; F1, like Alt+H,
// asks for help. 0 for a key without meaning.
int listCommandOf(Key key, int& hotKeyRule);

}  // namespace vtx
