// The mouse as the program sees it: button events in a queue of 16, each
// with the pointer's text column and row, read as the pseudo keys 0xE9..0xEE;
// the pointer's current position; the last event read, which can be put
// back for the next reader; and a nestable show/hide of the pointer (hidden
// until shown, as a mouse driver starts).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vtx {

enum class MouseButton { None, Left, Right, Middle };

// What the host reports: a button pressed or released, or (button None) the
// pointer moved. Positions are text cells counted from 1.
struct MouseReport {
    MouseButton button = MouseButton::None;
    bool pressed = false;
    int column = 1;
    int row = 1;
    friend constexpr bool operator==(const MouseReport&, const MouseReport&) = default;
};

struct MouseEvent {
    std::uint8_t code = 0;  // 0xE9..0xEE
    int column = 1;
    int row = 1;
    friend constexpr bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// The pseudo key code of a button's press or release.
constexpr std::uint8_t mouseEventCode(MouseButton button, bool pressed) {
    std::uint8_t base = button == MouseButton::Left ? 0xE9 : button == MouseButton::Right ? 0xEB : 0xED;
    return std::uint8_t(pressed ? base : base + 1);
}

class MouseQueue {
public:
    static constexpr int kCapacity = 16;

    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    // False (and the event is dropped) when the queue is full.
    bool push(const MouseEvent& event);
    // To the front, to be read next; when the queue is full the newest
    // event makes room.
    void pushFront(const MouseEvent& event);
    std::optional<MouseEvent> pop();

private:
    std::array<MouseEvent, kCapacity> events_{};
    int head_ = 0;
    int count_ = 0;
};

class Mouse {
public:
    bool present() const { return present_; }
    void setPresent(bool present) { present_ = present; }

    void show() {
        if (shown_ < 0) ++shown_;
    }
    void hide() { --shown_; }
    bool pointerVisible() const { return present_ && shown_ >= 0; }

    int column() const { return column_; }
    int row() const { return row_; }

    // Takes a host report: the pointer moves there, and a button change
    // enters the queue.
    void report(const MouseReport& report);

    bool eventWaiting() const { return !queue_.empty(); }
    // The next queued event, which becomes the last event read.
    std::optional<MouseEvent> take();
    const MouseEvent& lastEvent() const { return last_; }
    // The last event read goes back to the front of the queue.
    void putBack() { queue_.pushFront(last_); }

private:
    bool present_ = false;
    int shown_ = -1;
    int column_ = 1, row_ = 1;
    MouseQueue queue_;
    MouseEvent last_;
};

}  // namespace vtx
