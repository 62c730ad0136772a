#include "tui/menu_tree.h"

namespace vtx {

bool MenuTree::openBox(const MenuBoxSpec& spec) {
    bool fits = !finished_ && int(nodes_.size()) < kMaxBoxes;
    bool root = nodes_.empty();
    if (fits && !root) fits = !building_.empty() && box(building_.back()).count() > 0;
    if (fits && !root) fits = childOf(building_.back(), box(building_.back()).count() - 1) < 0;
    if (!fits) {
        broken_ = true;
        return false;
    }
    auto node = std::make_unique<Node>(
        Node{MenuBox(spec.left, spec.top, spec.orientation, spec.frame, spec.colours, spec.title), {}});
    if (hook_) node->box.setDisplayHook(hook_);
    int index = int(nodes_.size());
    nodes_.push_back(std::move(node));
    if (!root) {
        Node& parent = *nodes_[std::size_t(building_.back())];
        parent.child.back() = index;
    }
    building_.push_back(index);
    return true;
}

bool MenuTree::setWidth(int width) {
    if (building_.empty()) return false;
    box(building_.back()).setWidth(width);
    return true;
}

bool MenuTree::addItem(MenuItem item) {
    if (building_.empty() || !box(building_.back()).addItem(std::move(item))) {
        broken_ = true;
        return false;
    }
    nodes_[std::size_t(building_.back())]->child.push_back(-1);
    return true;
}

bool MenuTree::closeBox() {
    if (building_.empty()) {
        broken_ = true;
        return false;
    }
    building_.pop_back();
    return true;
}

bool MenuTree::finish() {
    finished_ = !broken_ && !nodes_.empty() && building_.empty();
    return finished_;
}

bool MenuTree::setEnabled(int code, bool enabled) {
    bool found = false;
    for (auto& node : nodes_) found = node->box.setEnabled(code, enabled) || found;
    return found;
}

int MenuTree::childOf(int node, int item) const {
    const std::vector<int>& child = nodes_[std::size_t(node)]->child;
    return item >= 0 && item < int(child.size()) ? child[std::size_t(item)] : -1;
}

void MenuTree::closeAbove(Kit& kit, int depth) {
    while (int(open_.size()) > depth) {
        box(open_.back()).erase(kit);
        open_.pop_back();
    }
}

std::optional<int> MenuTree::activate(Kit& kit, int depth) {
    int node = open_[std::size_t(depth)];
    MenuBox& b = box(node);
    const MenuItem& item = b.item(b.selected());
    if (!item.enabled) return std::nullopt;
    int child = childOf(node, b.selected());
    if (child < 0) return item.code;
    closeAbove(kit, depth + 1);
    open_.push_back(child);
    box(child).show(kit);
    return std::nullopt;
}

void MenuTree::moveAlongBar(Kit& kit, Key key) {
    closeAbove(kit, 1);
    MenuBox& bar = box(open_.front());
    int step = key == keys::Left ? -1 : 1;
    bar.setSelected((bar.selected() + step + bar.count()) % bar.count());
    bar.redraw(kit);
    if (childOf(open_.front(), bar.selected()) >= 0) activate(kit, 0);
}

std::optional<int> MenuTree::click(Kit& kit) {
    const MouseEvent& at = kit.console.mouse().lastEvent();
    for (int depth = int(open_.size()) - 1; depth >= 0; --depth) {
        MenuBox& b = box(open_[std::size_t(depth)]);
        int hit = b.itemAt(at.column, at.row);
        if (hit < 0) continue;
        closeAbove(kit, depth + 1);
        b.setSelected(hit);
        return activate(kit, depth);
    }
    return std::nullopt;
}

MenuChoice MenuTree::choose(Kit& kit) {
    if (!finished_) return {};
    closeAbove(kit, 1);
    if (open_.empty()) {
        open_.push_back(0);
        box(0).show(kit);
    }
    for (;;) {
        for (int node : open_) box(node).redraw(kit);
        Key key = kit.console.readKey();
        int depth = int(open_.size()) - 1;
        MenuBox& inner = box(open_.back());
        std::optional<int> code;
        if (depth > 0 && (key == keys::Left || key == keys::Right) && box(open_.front()).count() > 0) {
            moveAlongBar(kit, key);
        } else if (key == keys::MouseLeftDown) {
            code = click(kit);
        } else if (depth == 0 && key == keys::Down && inner.count() > 0) {
            if (childOf(open_.front(), inner.selected()) >= 0) code = activate(kit, 0);
        } else {
            switch (inner.react(kit, key)) {
                case MenuAction::Chosen: code = activate(kit, depth); break;
                case MenuAction::Cancelled:
                    if (depth == 0) return {0, key};
                    closeAbove(kit, depth);
                    break;
                case MenuAction::None:
                case MenuAction::Unused: break;
            }
        }
        if (code) return {*code, key};
    }
}

void MenuTree::erase(Kit& kit) { closeAbove(kit, 0); }

}  // namespace vtx
