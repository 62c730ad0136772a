// The console: the screen buffer, the keyboard and the mouse of one program
// on one backend. The kit draws into `screen()` and reads input here; every
// look at the input first presents the screen, so the display is up to date
// whenever the user is asked for something.
#pragma once

#include <functional>
#include <optional>

#include "platform/backend.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace vtx {

class Console {
public:
    explicit Console(Backend& backend, int rows = 25);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    Mouse& mouse() { return mouse_; }
    Backend& backend() { return backend_; }

    void present();

    // The next key, waiting as long as it takes. A queued mouse event comes
    // as its pseudo key, with the event in mouse().lastEvent(). Should the
    // backend's input end for good, every read gives Esc.
    Key readKey();

    // Whether a key or a mouse event can be read at once.
    bool keyWaiting();
    // Waits up to timeoutMs (negative: without limit) for a key or a mouse
    // event; true when there is one.
    bool waitForInput(int timeoutMs);

    std::optional<ShiftState> shiftState() { return backend_.shiftState(); }
    void tone(const Tone& tone);

    // Switches between 25 rows and the 43/50-row mode: 50 rows where the
    // display has 50, else 43 where it has 43, else 25, and 24 where the
    // display has no more. The screen is blank afterwards; the rows in force
    // are returned.
    int setScreenSize(bool big);
    bool bigScreen() const { return big_; }
    // The rows the chosen mode has on the display as it is now.
    int fittingRows() const;

    // Called when the display changed its size (the screen may no longer
    // fit it: see fittingRows), and when the user asked to end the program
    // while the display was too small to show it. Set by the program.
    std::function<void()> onResize;
    std::function<void()> onQuitRequest;
    // Called before the console waits for input: what must be safe while
    // the user thinks (the program's recording) is made so here.
    std::function<void()> beforeWaiting;

    void setSymbolFont(const SymbolFont& font) { backend_.setSymbolFont(font); }

private:
    bool inputWaiting() const { return pendingKey_ || mouse_.eventWaiting(); }
    // Takes one event from the backend into the key slot or the mouse.
    InputEvent::Kind pull(int timeoutMs);

    Backend& backend_;
    Screen screen_;
    Mouse mouse_;
    std::optional<Key> pendingKey_;
    bool big_ = false;
};

}  // namespace vtx
