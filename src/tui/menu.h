// Menus: one box of items, laid out as a horizontal bar or a vertical box,
// with or without a frame, that the user moves through and picks from.
// Message boxes use a frameless one-row box for their buttons; the menu
// tree (menu_tree.h) is made of boxes like this one and drives them a key
// at a time.
//
// Keys: Left/Right (bar) or Up/Down (box) move, wrapping round; Home and End
// go to the first and last item; Enter or Space picks the highlighted item;
// Esc or the right button cancels; F1, Alt+H or the middle button ask for
// help on the highlighted item (kind 3, its code); a hot key picks the first
// enabled item whose hot-key character it is, in either case; a left click
// picks the item under the pointer. Disabled items can be highlighted but
// not picked. Keys of the caller's exit set that the box does not use end
// the choice and are handed back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "tui/kit.h"

namespace vtx {

enum class MenuOrientation { Horizontal, Vertical };

struct MenuColours {
    std::uint8_t frame = 0x70;
    std::uint8_t title = 0x70;
    std::uint8_t item = 0x70;
    std::uint8_t selected = 0x17;
    std::uint8_t hotKey = 0x70;
    std::uint8_t selectedHotKey = 0x17;
    std::uint8_t disabled = 0x70;
};

struct MenuItem {
    std::string text;
    // Column (bar) or row (box) of the item, counted from 1 at the box's
    // inside.
    int position = 1;
    // Position (from 1) of the hot-key character in the text; 0: none.
    int hotKey = 0;
    int code = 0;
    bool enabled = true;
};

// What one key did to a box: nothing it uses (Unused), moved or asked for
// help (None), picked the highlighted item (Chosen), or went back (Cancelled:
// Esc or the right button).
enum class MenuAction { Unused, None, Chosen, Cancelled };

struct MenuResult {
    enum class Outcome { Chosen, Cancelled, ExitKey };
    Outcome outcome = Outcome::Cancelled;
    int index = -1;  // the item highlighted at the end (the chosen one)
    Key lastKey{};
};

// Turns an item's display text and code into what is drawn (the menu bar
// marks switched-on items this way).
using MenuDisplayHook = std::function<std::string(std::string_view text, int code)>;

class MenuBox {
public:
    static constexpr int kMaxItems = 24;

    MenuBox(int left, int top, MenuOrientation orientation, FrameChars frame, MenuColours colours,
            std::string title = {});

    // The bar's width in columns, or the box's inside width; unset, the
    // items decide.
    void setWidth(int width) { width_ = width; }
    void setDisplayHook(MenuDisplayHook hook) { displayHook_ = std::move(hook); }
    // False when the box is full.
    bool addItem(MenuItem item);
    // Enables or disables the items with this code; false when there is none.
    bool setEnabled(int code, bool enabled);

    int count() const { return int(items_.size()); }
    const MenuItem& item(int index) const { return items_[std::size_t(index)]; }
    int selected() const { return selected_; }
    void setSelected(int index);

    // The rectangle the box covers, frame included.
    Region region() const;
    // The item at a screen position, or -1.
    int itemAt(int column, int row) const;

    // Draws the box, keeping what it covers; erase puts that back.
    void show(Kit& kit);
    void erase(Kit& kit);
    bool shown() const { return under_.has_value(); }
    // Lets the user choose (showing the box first if need be).
    MenuResult choose(Kit& kit, std::span<const Key> exitKeys = {});
    // Redraws the shown box (the display hook may mark items differently now).
    void redraw(Kit& kit) const;
    // Takes one key as choose does; a left click is judged by the pointer
    // position of the last mouse event. The menu tree drives its boxes so.
    MenuAction react(Kit& kit, Key key);

private:
    bool framed() const { return !frame_.none(); }
    int innerWidth() const;
    std::string displayText(int index) const;
    int itemColumn(int index) const;
    int itemRow(int index) const;
    void drawItem(Screen& screen, int index) const;
    void draw(Screen& screen) const;
    std::optional<int> hotKeyItem(Key key) const;
    void move(int step);

    int left_, top_;
    MenuOrientation orientation_;
    FrameChars frame_;
    MenuColours colours_;
    std::string title_;
    int width_ = 0;
    MenuDisplayHook displayHook_;
    std::vector<MenuItem> items_;
    int selected_ = 0;
    std::optional<SavedRect> under_;
};

}  // namespace vtx
