#include "platform/screen_console.h"

#include <chrono>

namespace vtx {

namespace {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Console::Console(Backend& backend, int rows) : backend_(backend), screen_(rows) {
    mouse_.setPresent(backend_.mousePresent());
    big_ = screen_.rows() > 25;
    if (fittingRows() < screen_.rows()) screen_.setRows(fittingRows());
}

void Console::present() {
    PointerView pointer{mouse_.pointerVisible(), mouse_.column(), mouse_.row()};
    backend_.present(screen_, pointer);
}

InputEvent::Kind Console::pull(int timeoutMs) {
    InputEvent e = backend_.readEvent(timeoutMs);
    if (e.kind == InputEvent::Kind::Key) {
        pendingKey_ = e.key;
    } else if (e.kind == InputEvent::Kind::Mouse) {
        mouse_.report(e.mouse);
        if (mouse_.pointerVisible()) present();  // the pointer follows the mouse
    } else if (e.kind == InputEvent::Kind::Resize) {
        if (onResize) onResize();
    } else if (e.kind == InputEvent::Kind::Quit) {
        if (onQuitRequest) onQuitRequest();
    }
    return e.kind;
}

bool Console::keyWaiting() {
    if (inputWaiting()) return true;
    present();
    while (pull(0) != InputEvent::Kind::None)
        if (inputWaiting()) return true;
    return false;
}

bool Console::waitForInput(int timeoutMs) {
    if (inputWaiting()) return true;
    if (beforeWaiting) beforeWaiting();
    present();
    if (timeoutMs < 0) {
        while (!inputWaiting())
            if (pull(-1) == InputEvent::Kind::None) return false;  // the input has ended
        return true;
    }
    std::int64_t end = nowMs() + timeoutMs;
    int left = timeoutMs;
    for (;;) {
        InputEvent::Kind kind = pull(left);
        if (inputWaiting()) return true;
        if (kind == InputEvent::Kind::None) return false;
        left = int(end - nowMs());
        if (left <= 0) return false;
    }
}

Key Console::readKey() {
    if (!waitForInput(-1)) return keys::Esc;
    if (auto event = mouse_.take()) return Key::ext(event->code);
    Key key = *pendingKey_;
    pendingKey_.reset();
    return key;
}

void Console::tone(const Tone& tone) {
    present();
    backend_.tone(tone);
}

int Console::fittingRows() const {
    int available = backend_.rowsAvailable();
    if (big_ && available >= 50) return 50;
    if (big_ && available >= 43) return 43;
    return available >= 25 ? 25 : 24;
}

int Console::setScreenSize(bool big) {
    big_ = big;
    int rows = fittingRows();
    screen_.setRows(rows);
    return rows;
}

}  // namespace vtx
