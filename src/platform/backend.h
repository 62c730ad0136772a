// The one small interface between the program's screen and a display: show
// the buffer, deliver input, sound a tone, tell how many rows there are and
// what the shift keys do. Two backends implement it: the terminal (ncursesw)
// and the headless one that tests script.
#pragma once

#include <optional>

#include "platform/backend_events.h"
#include "platform/screen.h"
#include "platform/screen_glyphs.h"
#include "platform/tone.h"
#include "text/catalogue.h"

namespace vtx {

// Where the mouse pointer is drawn, if it is.
struct PointerView {
    bool visible = false;
    int column = 1;
    int row = 1;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Shows the screen as it is now; only what changed since the last call
    // needs to reach the display.
    virtual void present(const Screen& screen, const PointerView& pointer) = 0;

    // The next input, waiting at most timeoutMs (negative: until there is
    // some). Kind::None when nothing came in time, or, on a wait without a
    // limit, when the input has ended for good.
    virtual InputEvent readEvent(int timeoutMs) = 0;

    virtual void tone(const Tone& tone) = 0;

    // How many text rows the display can show: the 43- and 50-row modes are
    // offered only where they fit.
    virtual int rowsAvailable() const = 0;

    // The shift keys held now, or none where the display cannot tell.
    virtual std::optional<ShiftState> shiftState() = 0;

    virtual bool mousePresent() const = 0;

    // The glyphs of cells with attribute bit 3, and the signs typed input
    // turns into special symbols.
    virtual void setSymbolFont(const SymbolFont& font) = 0;

    // Gives the display back as it was before the program (the terminal's
    // modes, its normal screen); called before the program ends. Idempotent.
    virtual void restore() = 0;

    // The language of the backend's own notices, as the program chose it
    // (its configuration may choose other than the locale). Until told,
    // the locale's.
    virtual void setLanguage(Language) {}
};

}  // namespace vtx
