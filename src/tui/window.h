// Windows: a framed (or frameless) rectangle with a body, frame and title
// attribute, opened over the screen and keeping what it covers. While a
// window is open its inside is the screen's current window region and its
// body attribute the text attribute; closing the top window puts back the
// screen, the region and the attribute of before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "text/catalogue.h"
#include "tui/frame.h"

namespace vtx {

struct WindowOptions {
    Region outer;
    FrameChars frame = kDefaultFrame;
    std::uint8_t bodyAttr = 0x07;
    std::uint8_t frameAttr = 0x07;
    std::uint8_t titleAttr = 0x07;
    std::string title;
};

class WindowStack {
public:
    static constexpr int kCapacity = 16;

    explicit WindowStack(Screen& screen) : screen_(screen) {}
    WindowStack(Screen& screen, const Catalogue& texts) : screen_(screen), texts_(&texts) {}

    // Opens the window, cleared, its title in the language of the texts;
    // false (and nothing drawn) when the stack is full or the window would
    // have no inside on the screen.
    bool open(const WindowOptions& options);
    // Closes the top window; false when none is open.
    bool close();
    int depth() const { return int(open_.size()); }

private:
    struct OpenWindow {
        SavedRect under;
        Region previousWindow;
        std::uint8_t previousAttr;
    };

    Screen& screen_;
    const Catalogue* texts_ = nullptr;
    std::vector<OpenWindow> open_;
};

}  // namespace vtx
