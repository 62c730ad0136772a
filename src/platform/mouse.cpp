#include "platform/mouse.h"

namespace vtx {

bool MouseQueue::push(const MouseEvent& event) {
    if (count_ == kCapacity) return false;
    events_[std::size_t((head_ + count_) % kCapacity)] = event;
    ++count_;
    return true;
}

void MouseQueue::pushFront(const MouseEvent& event) {
    if (count_ == kCapacity) --count_;
    head_ = (head_ + kCapacity - 1) % kCapacity;
    events_[std::size_t(head_)] = event;
    ++count_;
}

std::optional<MouseEvent> MouseQueue::pop() {
    if (count_ == 0) return std::nullopt;
    MouseEvent event = events_[std::size_t(head_)];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return event;
}

void Mouse::report(const MouseReport& report) {
    column_ = report.column;
    row_ = report.row;
    if (report.button != MouseButton::None)
        queue_.push(MouseEvent{mouseEventCode(report.button, report.pressed), report.column, report.row});
}

std::optional<MouseEvent> Mouse::take() {
    auto event = queue_.pop();
    if (event) last_ = *event;
    return event;
}

}  // namespace vtx
