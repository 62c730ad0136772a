#include "shell/list_window.h"

#include "platform/keys.h"
#include "platform/tone.h"
#include "tui/command_reader.h"
#include "tui/text_writer.h"

namespace vtx {

namespace {

void beep(ListContext& ctx) { ctx.kit.console.tone(Tone{}); }

void moved(ListWindow& w) {
    if (w.afterMove) w.afterMove();
}

// The 47 rule hot keys in their order: F2..F12, then Shift, Ctrl, Alt rows.
int hotKeyRuleOf(Key key) {
    auto f = functionKeyOf(key);
    if (!f) return 0;
    int index = int(f->row) * 12 + f->number - 1;  // F1 is 0
    return index == 0 ? 0 : index;
}

}  // namespace

int listCommandOf(Key key, int& hotKeyRule) {
    hotKeyRule = hotKeyRuleOf(key);
    if (hotKeyRule) return command::Space;
    struct Entry {
        Key key;
        int code;
    };
    static const Entry kTable[] = {
        {keys::Up, command::Up},
        {keys::Down, command::Down},
        {keys::PgUp, command::PageUp},
        {keys::PgDn, command::PageDown},
        {keys::CtrlHome, command::First},
        {keys::CtrlEnd, command::Last},
        {*altKey('H'), command::Help},
        {kF1Key, command::Help},
        {keys::Home, command::Home},
        {keys::End, command::End},
        {keys::Left, command::Left},
        {keys::Right, command::Right},
        {keys::Del, command::Leave},
        {keys::Ins, command::Enter},
        {keys::Space, command::Space},
        {keys::Esc, command::Escape},
        {keys::Enter, command::Return},
        {keys::MouseLeftDown, command::LeftButton},
        {keys::MouseRightDown, command::RightButton},
        {keys::ctrl('F'), command::FullView},
        {keys::ctrl('G'), command::GraphView},
        {keys::ctrl('S'), command::ShortView},
        {keys::ctrl('A'), command::AliasView},
        {keys::ctrl('T'), command::Prove},
        {keys::ctrl('N'), command::NextGoal},
        {keys::ctrl('P'), command::PreviousGoal},
    };
    for (const Entry& e : kTable)
        if (e.key == key) return e.code;
    return 0;
}

void DrawRow(ListContext& ctx, ListWindow& w, int row, bool selected) {
    std::string text = w.itemText ? w.itemText() : std::string();
    WriteWindowText(ctx.kit.screen(), text, row, 1, selected ? w.selectedText : w.plainText,
                    selected ? w.selectedMark : w.plainMark, w.width);
}

void RedrawList(ListContext& ctx, ListWindow& w) {
    if (w.select) w.select();
    int d = w.row;
    switch (ctx.cursorPlacement) {
        case 1: d = 2; break;
        case 2: d = w.height; break;
        case 3: d = w.height / 2; break;
        default: break;
    }
    d = std::clamp(d, 1, std::max(1, w.height));
    ctx.kit.screen().clearWindow();
    int back = 0;
    while (back < d - 1 && w.previous && w.previous()) ++back;
    d = back + 1;
    int k = 1;
    for (;; ++k) {
        DrawRow(ctx, w, k, false);
        if (k == w.height) break;
        if (!w.next || !w.next()) break;
    }
    // The cursor is on row k now.
    if (k < d) d = k;
    for (int r = k; r > d; --r) w.previous();
    w.row = d;
    DrawRow(ctx, w, d, true);
    w.drawn = true;
    moved(w);
}

namespace {

// One item up (or down): the row just left is drawn plain; at the top (or
// bottom) row the window scrolls. A beep at the end of the list.
void step(ListContext& ctx, ListWindow& w, bool up) {
    DrawRow(ctx, w, w.row, false);
    auto& move = up ? w.previous : w.next;
    if (!move || !move()) {
        beep(ctx);
        return;
    }
    Screen& screen = ctx.kit.screen();
    if (up && w.row > 1) --w.row;
    else if (up) screen.scrollDown();
    else if (w.row < w.height) ++w.row;
    else screen.scrollUp();
    moved(w);
}

// Redraws around the current item keeping its row, whatever the hint says.
void redrawKeepingRow(ListContext& ctx, ListWindow& w) {
    int saved = ctx.cursorPlacement;
    ctx.cursorPlacement = 0;
    RedrawList(ctx, w);
    ctx.cursorPlacement = saved;
}

// Moves up to `count` items; how many it moved.
int moveBy(std::function<bool()>& move, int count) {
    int moves = 0;
    while (moves < count && move && move()) ++moves;
    return moves;
}

// A digit typed where digits are a line number: the cursor goes to the item
// of the number so far. Digits that begin no item's number start again with
// the digit alone; a beep when that begins none either.
void typeDigit(ListContext& ctx, ListWindow& w, int& number, int digit) {
    const int longer = number * 10 + digit;
    NumberFound found = longer <= 0xFFFF ? ctx.goToNumber(longer) : NumberFound::Nothing;
    if (found != NumberFound::Nothing) {
        number = longer;
    } else {
        found = digit != 0 ? ctx.goToNumber(digit) : NumberFound::Nothing;
        number = found == NumberFound::Nothing ? 0 : digit;
    }
    if (found == NumberFound::Nothing) beep(ctx);
    if (found != NumberFound::Item) return;
    // On the middle row, with what stands around it in view.
    int saved = ctx.cursorPlacement;
    ctx.cursorPlacement = 3;
    RedrawList(ctx, w);
    ctx.cursorPlacement = saved;
}

}  // namespace

int ReadCommand(ListContext& ctx, ListWindow& w) {
    if (w.select) w.select();
    Screen& screen = ctx.kit.screen();
    int number = 0;  // the line number being typed, 0 when none
    for (;;) {
        DrawRow(ctx, w, w.row, true);
        if (number != 0 && !ctx.kit.console.waitForInput(kNumberPauseMs)) number = 0;
        Key key = ctx.kit.console.readKey();
        if (ctx.goToNumber && !key.extended() && key.code >= '0' && key.code <= '9') {
            typeDigit(ctx, w, number, key.code - '0');
            continue;
        }
        int code = listCommandOf(key, ctx.hotKeyRule);
        if (code == command::Return && number != 0) {
            number = 0;
            continue;
        }
        number = 0;
        switch (code) {
            case command::Left:
            case command::Right:
            case command::Leave:
            case command::Enter:
            case command::Space:
            case command::Escape:
            case command::Return:
            case command::RightButton:
            case command::FullView:
            case command::GraphView:
            case command::ShortView:
            case command::AliasView:
            case command::Prove:
            case command::NextGoal:
            case command::PreviousGoal:
                return code;
            case command::Up:
            case command::Down:
                step(ctx, w, code == command::Up);
                break;
            case command::PageUp: {
                int moves = moveBy(w.previous, w.height - 1);
                if (moves == 0) {
                    beep(ctx);
                    break;
                }
                if (moves < w.height - 1) w.row = 1;
                redrawKeepingRow(ctx, w);
                break;
            }
            case command::PageDown:
                if (moveBy(w.next, w.height - 1) == 0) break;
                redrawKeepingRow(ctx, w);
                break;
            case command::First:
            case command::Last: {
                bool first = code == command::First;
                if (moveBy(first ? w.previous : w.next, 1) == 0) {
                    beep(ctx);
                    break;
                }
                auto& jump = first ? w.first : w.last;
                if (jump) jump();
                else moveBy(first ? w.previous : w.next, 1 << 30);
                w.row = first ? 1 : w.height;
                redrawKeepingRow(ctx, w);
                break;
            }
            case command::Help:
                if (ctx.help) ctx.help();
                break;
            case command::LeftButton: {
                const MouseEvent& m = ctx.kit.console.mouse().lastEvent();
                const Region& win = screen.window();
                if (m.column == win.right + 1 && m.row >= win.top - 1 && m.row <= win.bottom + 1) {
                    // The scroll column: its upper half scrolls up, its lower half down.
                    int r = m.row - win.top + 1;
                    step(ctx, w, 2 * r < w.height + 2);
                    break;
                }
                if (!win.contains(m.column, m.row)) return command::LeftButton;
                int r = m.row - win.top + 1;
                if (r == w.row) return command::CurrentRowClicked;
                DrawRow(ctx, w, w.row, false);
                while (w.row < r && w.next && w.next()) ++w.row;
                while (w.row > r && w.previous && w.previous()) --w.row;
                moved(w);
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace vtx
