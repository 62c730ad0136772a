// The menu tree: a horizontal bar of items, each of which may open a
// vertical box, whose items may open further boxes. The tree is data the
// caller builds once (the program's menu bar is a table in the shell); the
// kit shows it, lets the user move through it and returns the code of the
// item picked.
//
// Building: openBox makes the bar first; every later openBox hangs a box
// under the item added last to the current box and makes it current;
// closeBox goes back to the box above; finish checks that every box was
// closed. The display hook is given to every box.
//
// Choosing starts on the bar with the item highlighted last time:
//   Left/Right    along the bar; with a box open, its neighbour's box opens
//   Up/Down       within a box (Down on the bar opens the highlighted box)
//   Home/End      the first and last item of the innermost box
//   Enter/Space   pick the highlighted item: a box item opens its box
//   hot key       the first enabled item of the innermost box whose hot key
//                 it is, in upper or lower case, as if picked
//   Esc, right    close the innermost box; on the bar, leave the menu (0)
//   F1, Alt+H,    help on the highlighted item: the kit's help hook gets
//   middle        kind 3 and the item's code
//   left click    the item under the pointer in any open box or on the bar,
//                 as if picked (the boxes below it close first); a click
//                 on nothing does nothing
// Disabled items can be highlighted but neither picked nor opened.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tui/menu.h"

namespace vtx {

struct MenuBoxSpec {
    int left = 1;
    int top = 1;
    MenuOrientation orientation = MenuOrientation::Vertical;
    FrameChars frame = kSingleFrame;
    MenuColours colours;
    std::string title;
};

struct MenuChoice {
    int code = 0;  // the item picked, 0 when the menu was left
    Key lastKey{};
};

class MenuTree {
public:
    static constexpr int kMaxBoxes = 16;

    explicit MenuTree(MenuDisplayHook hook = {}) : hook_(std::move(hook)) {}

    // False when the tree has no room, is finished, or (after the bar) the
    // current box has no item to hang the new box under.
    bool openBox(const MenuBoxSpec& spec);
    // The width of the current box: the bar's width in columns.
    bool setWidth(int width);
    // To the current box; false when there is none or it is full.
    bool addItem(MenuItem item);
    // Back to the box above; false when no box is open.
    bool closeBox();
    // Ends the building; false (and the tree cannot be chosen from) when a
    // box is still open, nothing was built or a building step failed.
    bool finish();
    bool finished() const { return finished_; }

    // Enables or disables every item with this code; false when none has it.
    bool setEnabled(int code, bool enabled);

    // Shows the bar and lets the user choose; the bar and the boxes stay on
    // the screen until erase. An unfinished tree gives 0 at once.
    MenuChoice choose(Kit& kit);
    // Takes the bar and its boxes off the screen, restoring what they covered.
    void erase(Kit& kit);

    // The open boxes, the bar first (for the tests and the caller's help).
    int openDepth() const { return int(open_.size()); }

private:
    struct Node {
        MenuBox box;
        std::vector<int> child;  // per item: the box it opens, -1 for none
    };

    MenuBox& box(int node) { return nodes_[std::size_t(node)]->box; }
    int childOf(int node, int item) const;
    void closeAbove(Kit& kit, int depth);
    // The highlighted item of the box at this depth was picked: its box
    // opens, or its code is the choice.
    std::optional<int> activate(Kit& kit, int depth);
    void moveAlongBar(Kit& kit, Key key);
    // A left click: the item under the pointer, as if picked; none when it
    // hit nothing or opened a box.
    std::optional<int> click(Kit& kit);

    MenuDisplayHook hook_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<int> building_;  // the boxes being built, outermost first
    std::vector<int> open_;      // the boxes shown while choosing, the bar first
    bool finished_ = false;
    bool broken_ = false;
};

}  // namespace vtx
