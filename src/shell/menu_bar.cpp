#include "shell/menu_bar.h"

namespace vtx {

namespace {

constexpr char kCheck = '\xFB';  // √

struct Item {
    const char* text;
    int position;  // column on the bar, row in a box
    char hotKey;
    int code;
};

MenuColours colours() {
    MenuColours c;
    c.frame = 0x70;
    c.title = 0x70;
    c.item = 0x70;
    c.selected = 0x17;
    // Blue: it reads on white on every terminal, and apart from the
    // items and the disabled ones.
    c.hotKey = 0x71;
    c.selectedHotKey = 0x1E;
    // Dark grey: the font palette gives 0x78 the items' own black.
    c.disabled = 0x73;
    return c;
}

// The hot key's position: its first occurrence in the text.
int hotKeyPosition(const Item& item) {
    std::string_view t(item.text);
    std::size_t at = t.find(item.hotKey);
    return at == std::string_view::npos ? 0 : int(at) + 1;
}

void add(MenuTree& tree, const Item& item) {
    tree.addItem(MenuItem{item.text, item.position, hotKeyPosition(item), item.code, true});
}

MenuBoxSpec box(int left, int top) {
    MenuBoxSpec s;
    s.left = left;
    s.top = top;
    s.orientation = MenuOrientation::Vertical;
    s.frame = kSingleFrame;
    s.colours = colours();
    return s;
}

void addBox(MenuTree& tree, int left, int top, std::initializer_list<Item> items) {
    tree.openBox(box(left, top));
    for (const Item& i : items) add(tree, i);
    tree.closeBox();
}

}  // namespace

std::string MarkMenuItem(std::string_view text, int code, const MenuMarks& m) {
    bool on = false;
    switch (code) {
        case 62: on = m.screenRows <= 25; break;
        case 63: on = m.screenRows > 25; break;
        case 64: on = m.switches.generalizeOn; break;
        case 65: on = m.switches.filterOn; break;
        case 66: on = m.switches.unificationOn; break;
        case 67: on = m.viewStyle == 0; break;
        case 68: on = m.viewStyle == 1; break;
        case 69: on = m.viewStyle == 2; break;
        case 73: on = m.switches.autoSaveConfig; break;
        case 74: on = m.switches.autoMinimize; break;
        case 76: on = m.switches.followGoal; break;
        case 80: on = m.switches.aliasView; break;
        default: break;
    }
    std::string out(text);
    if (on && !out.empty() && out[0] == ' ') out[0] = kCheck;
    return out;
}

void BuildMenu(MenuTree& tree, std::function<MenuMarks()> marks) {
    tree = MenuTree([marks = std::move(marks)](std::string_view text, int code) {
        return MarkMenuItem(text, code, marks());
    });
    MenuBoxSpec bar;
    bar.left = 1;
    bar.top = 1;
    bar.orientation = MenuOrientation::Horizontal;
    bar.frame = kNoFrame;
    bar.colours = colours();
    tree.openBox(bar);
    tree.setWidth(80);

    add(tree, {"File", 5, 'F', 2});
    tree.openBox(box(4, 2));
    for (const Item& i : {Item{"New", 1, 'N', 12}, Item{"Modify", 2, 'M', 16}, Item{"Open", 3, 'O', 13},
                          Item{"Save", 4, 'S', 90}, Item{"Save as", 5, 'v', 91}, Item{"Save Tree", 6, 'T', 11},
                          Item{"Logic", 7, 'L', 50}, Item{"Aliases", 8, 'A', 18}})
        add(tree, i);
    addBox(tree, 6, 11,
           {{"New", 1, 'N', 81}, {"Modify", 2, 'M', 82}, {"Open", 3, 'O', 83}, {"Save as", 4, 'S', 84},
            {"Merge", 5, 'M', 85}});
    add(tree, {"Export", 9, 'x', 14});
    add(tree, {"Print", 10, 'P', 15});
    tree.closeBox();

    add(tree, {"Construct", 15, 'C', 3});
    addBox(tree, 14, 2,
           {{"Undo", 1, 'U', 92}, {"Redo", 2, 'R', 93}, {"Apply Rule", 3, 'A', 94}, {"Minimize", 4, 'M', 17},
            {"Renumber", 5, 'R', 10}});

    add(tree, {"View", 31, 'V', 71});
    tree.openBox(box(30, 2));
    for (const Item& i : {Item{"Full      Ctrl+F", 1, 'F', 67}, Item{"Short     Ctrl+S", 2, 'S', 68},
                          Item{"Graph     Ctrl+G", 3, 'G', 69}, Item{"Alias     Ctrl+A", 4, 'A', 80},
                          Item{"Screen size", 5, 'S', 70}})
        add(tree, i);
    addBox(tree, 33, 8, {{"25 line display", 1, '2', 62}, {"43/50 line display", 2, '4', 63}});
    tree.closeBox();

    add(tree, {"Tools", 48, 'T', 4});
    addBox(tree, 47, 2,
           {{"Remark", 1, 'R', 21}, {"Filter ", 2, 'F', 65}, {"Unification", 3, 'U', 66},
            {"Generalization", 4, 'G', 64}, {"Auto Minimize", 5, 'M', 74}, {"Config Auto Save", 6, 'A', 73},
            {"Save Config", 7, 'C', 72}, {"Follow Goal", 8, 'o', 76}, {"Prove  Ctrl+T", 9, 'P', 22}});

    add(tree, {"Help", 60, 'H', 5});
    addBox(tree, 59, 2, {{"Contents", 1, 'C', 190}, {"Help On Help", 2, 'H', 100}, {"About VERITRAX", 3, 'A', 95}});

    add(tree, {"Quit ", 72, 'Q', 200});
    tree.closeBox();
    tree.finish();
    tree.setEnabled(menu::Redo, false);
}

int RunMenu(MenuTree& tree, Kit& kit) {
    MenuChoice choice = tree.choose(kit);
    tree.erase(kit);
    return choice.code;
}

}  // namespace vtx
