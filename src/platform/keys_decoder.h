// The terminal's input bytes turned into DOS keys and mouse reports.
//
// A pure decoder: it is fed the bytes as they arrive, each read with its
// time stamp, and keeps no clock of its own. It knows the escape sequences of
// the xterm family (CSI and SS3 with modifier parameters, as tmux, xterm and
// the VTE terminals send them), the rxvt and Linux console variants, xterm
// mouse reports (SGR and the older X10 form) and typed UTF-8. A lone Esc is
// told apart from the start of a sequence, and Alt+key (Esc and the key) from
// Esc followed later by a key, by a short timeout after the last byte (the
// curses convention's ESCDELAY where the user sets it).
// A key sent with 8-bit Meta (a raw byte with the high bit, or in a UTF-8
// locale the Latin-1 character of that code) is Alt and the key as well. The
// mouse wheel comes as the cursor keys Up and Down.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend_events.h"
#include "platform/screen_glyphs.h"

namespace vtx {

// The keys a typed character gives: its code page 866 byte; for a sign of
// the symbol font, 0xFF and the symbol's code, as the symbol keyboard gives
// them; nothing for a character the program cannot hold.
struct TypedKeys {
    std::array<Key, 2> keys{};
    int count = 0;
};
TypedKeys keysForTypedChar(char32_t c, const SymbolFont& font);

class KeyDecoder {
public:
    // How long after its last byte an unfinished sequence is taken as it
    // stands (Esc alone, or Alt with "[" or "O"), unless told otherwise:
    // long enough for a sequence sent at once, short enough not to be felt.
    static constexpr std::int64_t kEscTimeoutMs = 25;
    // The longest wait ESCDELAY may ask for.
    static constexpr std::int64_t kMaxEscTimeoutMs = 10000;
    // ESCDELAY's milliseconds, where it holds a number of them; else the default.
    static std::int64_t escTimeoutFrom(const char* escDelay);
    void setEscTimeout(std::int64_t ms) { escTimeoutMs_ = ms; }
    // A sequence longer than this is junk and dropped when it ends; bytes
    // that keep coming without ending one are dropped beyond kMaxPending.
    static constexpr std::size_t kMaxSequence = 32;
    static constexpr std::size_t kMaxPending = 4096;
    // The lines a step of the mouse wheel scrolls: it comes as Up or Down.
    static constexpr int kWheelLines = 3;

    void setSymbolFont(const SymbolFont& font) { font_ = font; }

    // Bytes read at nowMs (milliseconds on any steady clock).
    void feed(std::string_view bytes, std::int64_t nowMs);
    // Time has passed without input: an unfinished sequence may have timed out.
    void advance(std::int64_t nowMs);
    // When advance should next be called, if bytes are waiting for more.
    std::optional<std::int64_t> deadline() const;

    bool hasEvent() const { return !out_.empty(); }
    std::optional<InputEvent> next();

private:
    enum class Parse { Done, NeedMore };

    void decode(bool timedOut);
    Parse parseOne(bool timedOut);
    Parse parseEscape(bool timedOut);
    Parse parseCsi(bool timedOut);
    Parse parseSs3(bool timedOut);
    Parse parseSgrMouse(bool timedOut);
    Parse parseX10Mouse(bool timedOut);
    Parse parseUtf8(bool timedOut);
    Parse metaByte();
    // A sequence whose end has not come: wait for it, or drop it.
    Parse unfinished(bool timedOut);
    void interpretCsi(std::string_view params, char final);
    void interpretSs3(std::string_view params, char final);
    void emitTilde(int number, Modifiers mods);
    void emitCharWithModifiers(int code, Modifiers mods);
    void emitTyped(char32_t c);
    void emit(Key key) { out_.push_back(InputEvent::ofKey(key)); }
    void consume(std::size_t n) { pending_.erase(0, n); }

    std::int64_t escTimeoutMs_ = kEscTimeoutMs;

    std::string pending_;
    std::int64_t lastByteMs_ = 0;
    std::deque<InputEvent> out_;
    SymbolFont font_;
    MouseButton x10Pressed_ = MouseButton::None;
};

}  // namespace vtx
