// The terminal backend: the screen on a terminal through ncursesw, the
// keyboard and the mouse from the terminal's input bytes.
//
// Each cell is drawn as its UTF-8 character (code page 866 for plain cells,
// the symbol font's sign for cells with attribute bit 3) in the palette's
// colours: exact RGB where the terminal takes it, else the nearest of 256,
// else of 16. Only cells that changed since the last frame are handed to
// ncurses, which sends only what differs on the terminal. On 8 and 16
// colours the palette's colours are kept apart (terminal_colours.h); with
// COLORTERM=truecolor the type's "-direct" variant is used where the
// terminal database has one. The 80-column screen sits at the top left of a
// larger terminal; a smaller one than the screen needs shows a request for
// a larger window and how to quit until it is resized. Input meanwhile is
// dropped, as the user cannot see it, except Ctrl+C and Esc Q, which come
// as a Quit event; a change of size comes as a Resize event.
//
// Input is read from the descriptor directly and decoded by KeyDecoder; the
// line is in raw mode, so Ctrl+S, Ctrl+C and Ctrl+Z are keys like others.
// The mouse is switched to xterm reporting of buttons where the terminal
// has a mouse, and of every motion only while the pointer is drawn; xterm
// is asked to send Alt+key as Esc and the key. A terminal cannot report the
// shift keys by themselves: shiftState() is none, and the keys carry their
// own modifiers.
//
// Exit, every fatal signal and a suspend restore the one terminal that is
// the program's own (TerminalOptions::ownProcess; terminal_restore.h);
// further backends, on other descriptors, are for tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/terminal_colours.h"

namespace vtx {

struct TerminalOptions {
    int inputFd = 0;
    int outputFd = 1;
    // The terminal type; empty: $TERM.
    std::string term;
    // The size of an output that cannot tell its own (not a terminal, as in
    // tests and benchmarks); 0 takes the terminal's.
    int rows = 0;
    int columns = 0;
    // The program's own terminal: restore it on exit, on every fatal signal
    // and on a suspend, follow SIGWINCH, and end the program when the input
    // ends.
    bool ownProcess = true;
};

class TerminalBackend : public Backend {
public:
    // Takes over the terminal; none, with the reason in `error`, when the
    // terminal type is unknown or cannot place the cursor, the program's
    // own output is not a terminal, or no UTF-8 locale is to be had.
    static std::unique_ptr<TerminalBackend> open(const TerminalOptions& options, std::string& error);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    ColourMode colourMode() const;
    int columnsAvailable() const;
    // Whether the terminal is now too small for the screen last presented.
    bool tooSmall() const;
    // Takes a new terminal size (on SIGWINCH this happens by itself) and
    // redraws.
    void resize(int rows, int columns);

    void present(const Screen& screen, const PointerView& pointer) override;
    InputEvent readEvent(int timeoutMs) override;
    void tone(const Tone& tone) override;
    int rowsAvailable() const override;
    std::optional<ShiftState> shiftState() override { return std::nullopt; }
    bool mousePresent() const override;
    void setSymbolFont(const SymbolFont& font) override;
    void restore() override;
    void setLanguage(Language language) override;

    struct State;

private:
    explicit TerminalBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace vtx
