#include "tui/menu.h"

#include <algorithm>

namespace vtx {

namespace {

// Upper case for hot keys: Latin and the Cyrillic letters of code page 866.
std::uint8_t foldCase(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return std::uint8_t(c - 'a' + 'A');
    if (c >= 0xA0 && c <= 0xAF) return std::uint8_t(c - 0x20);
    if (c >= 0xE0 && c <= 0xEF) return std::uint8_t(c - 0x50);
    if (c == 0xF1) return 0xF0;
    return c;
}

bool isHelpKey(Key key) {
    return key == functionKey(1) || key == *altKey('H') || key == keys::MouseMiddleDown;
}

}  // namespace

MenuBox::MenuBox(int left, int top, MenuOrientation orientation, FrameChars frame, MenuColours colours,
                 std::string title)
    : left_(left), top_(top), orientation_(orientation), frame_(frame), colours_(colours), title_(std::move(title)) {}

bool MenuBox::addItem(MenuItem item) {
    if (count() >= kMaxItems) return false;
    items_.push_back(std::move(item));
    return true;
}

bool MenuBox::setEnabled(int code, bool enabled) {
    bool found = false;
    for (MenuItem& item : items_) {
        if (item.code != code) continue;
        item.enabled = enabled;
        found = true;
    }
    return found;
}

void MenuBox::setSelected(int index) {
    if (index >= 0 && index < count()) selected_ = index;
}

int MenuBox::innerWidth() const {
    if (width_ > 0) return width_;
    int width = 0;
    for (const MenuItem& item : items_) {
        int extent = orientation_ == MenuOrientation::Horizontal ? item.position - 1 + int(item.text.size())
                                                                 : int(item.text.size()) + 2;
        width = std::max(width, extent);
    }
    return width;
}

std::string MenuBox::displayText(int index) const {
    const MenuItem& item = items_[std::size_t(index)];
    std::string text = item.text;
    if (orientation_ == MenuOrientation::Vertical) {
        text.insert(text.begin(), ' ');
        if (int(text.size()) < innerWidth()) text.resize(std::size_t(innerWidth()), ' ');
    }
    return displayHook_ ? displayHook_(text, item.code) : text;
}

Region MenuBox::region() const {
    int f = framed() ? 1 : 0;
    int rows = 1;
    if (orientation_ == MenuOrientation::Vertical) {
        rows = 0;
        for (const MenuItem& item : items_) rows = std::max(rows, item.position);
    }
    return {left_, top_, left_ + innerWidth() - 1 + 2 * f, top_ + rows - 1 + 2 * f};
}

int MenuBox::itemColumn(int index) const {
    int f = framed() ? 1 : 0;
    if (orientation_ == MenuOrientation::Vertical) return left_ + f;
    return left_ + f + items_[std::size_t(index)].position - 1;
}

int MenuBox::itemRow(int index) const {
    int f = framed() ? 1 : 0;
    if (orientation_ == MenuOrientation::Horizontal) return top_ + f;
    return top_ + f + items_[std::size_t(index)].position - 1;
}

int MenuBox::itemAt(int column, int row) const {
    for (int i = 0; i < count(); ++i) {
        int start = itemColumn(i);
        if (row == itemRow(i) && column >= start && column < start + int(displayText(i).size())) return i;
    }
    return -1;
}

void MenuBox::drawItem(Screen& screen, int index) const {
    const MenuItem& item = items_[std::size_t(index)];
    bool highlighted = index == selected_;
    std::uint8_t attr = highlighted ? colours_.selected : item.enabled ? colours_.item : colours_.disabled;
    std::string text = displayText(index);
    int row = itemRow(index), column = itemColumn(index);
    screen.writeBytes(row, column, text, attr);
    int hot = (orientation_ == MenuOrientation::Vertical ? 1 : 0) + item.hotKey - 1;
    if (item.hotKey > 0 && item.enabled && hot < int(text.size()))
        screen.put(row, column + hot,
                   {std::uint8_t(text[std::size_t(hot)]), highlighted ? colours_.selectedHotKey : colours_.hotKey});
}

void MenuBox::draw(Screen& screen) const {
    Region r = region();
    if (framed()) {
        for (int row = r.top + 1; row < r.bottom; ++row) screen.fill(row, r.left + 1, r.width() - 2, ' ', colours_.item);
        drawFrame(screen, r, frame_, colours_.frame, title_, colours_.title);
    } else if (width_ > 0) {
        screen.fill(r.top, r.left, r.width(), ' ', colours_.item);
    }
    for (int i = 0; i < count(); ++i) drawItem(screen, i);
}

void MenuBox::show(Kit& kit) {
    if (!under_) under_ = kit.screen().save(region());
    draw(kit.screen());
}

void MenuBox::erase(Kit& kit) {
    if (!under_) return;
    kit.screen().restore(*under_);
    under_.reset();
}

std::optional<int> MenuBox::hotKeyItem(Key key) const {
    if (key.extended()) return std::nullopt;
    for (int i = 0; i < count(); ++i) {
        const MenuItem& item = items_[std::size_t(i)];
        if (!item.enabled || item.hotKey < 1 || item.hotKey > int(item.text.size())) continue;
        if (foldCase(std::uint8_t(item.text[std::size_t(item.hotKey - 1)])) == foldCase(key.code)) return i;
    }
    return std::nullopt;
}

void MenuBox::move(int step) {
    if (count() == 0) return;
    selected_ = (selected_ + step + count()) % count();
}

void MenuBox::redraw(Kit& kit) const {
    if (shown()) draw(kit.screen());
}

MenuAction MenuBox::react(Kit& kit, Key key) {
    Key back = orientation_ == MenuOrientation::Horizontal ? keys::Left : keys::Up;
    Key forward = orientation_ == MenuOrientation::Horizontal ? keys::Right : keys::Down;
    bool any = count() > 0;
    if (key == keys::Esc || key == keys::MouseRightDown) return MenuAction::Cancelled;
    if (any && key == back) {
        move(-1);
    } else if (any && key == forward) {
        move(1);
    } else if (any && key == keys::Home) {
        selected_ = 0;
    } else if (any && key == keys::End) {
        selected_ = count() - 1;
    } else if (any && (key == keys::Enter || key == keys::Space)) {
        if (items_[std::size_t(selected_)].enabled) return MenuAction::Chosen;
    } else if (any && isHelpKey(key)) {
        if (kit.help) kit.help(kHelpFromMenu, items_[std::size_t(selected_)].code);
    } else if (key == keys::MouseLeftDown) {
        const MouseEvent& click = kit.console.mouse().lastEvent();
        int hit = itemAt(click.column, click.row);
        if (hit < 0) return MenuAction::Unused;
        selected_ = hit;
        if (items_[std::size_t(hit)].enabled) return MenuAction::Chosen;
    } else if (auto hot = hotKeyItem(key)) {
        selected_ = *hot;
        return MenuAction::Chosen;
    } else {
        return MenuAction::Unused;
    }
    return MenuAction::None;
}

MenuResult MenuBox::choose(Kit& kit, std::span<const Key> exitKeys) {
    if (!shown()) show(kit);
    for (;;) {
        draw(kit.screen());
        Key key = kit.console.readKey();
        switch (react(kit, key)) {
            case MenuAction::Chosen: return {MenuResult::Outcome::Chosen, selected_, key};
            case MenuAction::Cancelled: return {MenuResult::Outcome::Cancelled, selected_, key};
            case MenuAction::Unused:
                if (std::find(exitKeys.begin(), exitKeys.end(), key) != exitKeys.end())
                    return {MenuResult::Outcome::ExitKey, selected_, key};
                break;
            case MenuAction::None: break;
        }
    }
}

}  // namespace vtx
