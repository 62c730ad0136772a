#include "platform/keys_decoder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "text/cp866.h"

namespace vtx {

namespace {

constexpr std::uint8_t kEsc = 0x1B;

// The modifier parameter of xterm sequences: 1 + a mask of Shift 1, Alt 2,
// Ctrl 4 and Meta 8 (taken as Alt).
Modifiers modifiersOf(int parameter) {
    int bits = parameter > 1 ? parameter - 1 : 0;
    return {(bits & 1) != 0, (bits & 4) != 0, (bits & 10) != 0};
}

// The numbers of a parameter string "1;5" (missing ones are 0); a ':'
// sub-parameter is skipped.
std::vector<int> numbersOf(std::string_view params) {
    std::vector<int> numbers(1, 0);
    bool sub = false;
    for (char c : params) {
        if (c == ';') {
            numbers.push_back(0);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub) {
            int& n = numbers.back();
            if (n < 100000) n = n * 10 + (c - '0');
        }
    }
    return numbers;
}

Key plainByteKey(std::uint8_t b) {
    if (b == 0x7F) return keys::Backspace;  // what terminals send for Backspace
    if (b == 0x00) return Key::ext(0x03);   // Ctrl+Space, the BIOS's NUL key
    return Key::ch(b);
}

// Esc and then an ASCII key, sent together: that key with Alt.
Key altCombination(char c) {
    if (c == 0x7F) return Key::ext(0x0E);  // Alt+Backspace
    if (c == 0x0D) return Key::ext(0x1C);  // Alt+Enter
    if (c == 0x09) return Key::ext(0xA5);  // Alt+Tab
    if (auto alt = altKey(c)) return *alt;
    return Key::ch(std::uint8_t(c));  // no Alt code: the character alone
}

std::size_t utf8Length(std::uint8_t lead) {
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

}  // namespace

TypedKeys keysForTypedChar(char32_t c, const SymbolFont& font) {
    TypedKeys typed;
    // The no-break space would be the byte 0xFF, the symbol prefix: a space.
    if (c == U'\u00A0') c = U' ';
    if (auto byte = unicodeToCp866(c); byte && c != U'\uFFFD') {
        if (*byte == 0) return typed;
        typed.keys[0] = Key::ch(*byte);
        typed.count = 1;
    } else if (auto code = font.codeForSign(c)) {
        typed.keys = {Key::ch(0xFF), Key::ch(*code)};
        typed.count = 2;
    }
    return typed;
}

void KeyDecoder::feed(std::string_view bytes, std::int64_t nowMs) {
    advance(nowMs);
    if (bytes.empty()) return;
    pending_.append(bytes);
    lastByteMs_ = nowMs;
    decode(false);
}

void KeyDecoder::advance(std::int64_t nowMs) {
    if (!pending_.empty() && nowMs - lastByteMs_ >= escTimeoutMs_) decode(true);
}

std::optional<std::int64_t> KeyDecoder::deadline() const {
    if (pending_.empty()) return std::nullopt;
    return lastByteMs_ + escTimeoutMs_;
}

std::int64_t KeyDecoder::escTimeoutFrom(const char* escDelay) {
    if (!escDelay || !*escDelay) return kEscTimeoutMs;
    std::int64_t ms = 0;
    for (const char* c = escDelay; *c; ++c) {
        if (*c < '0' || *c > '9') return kEscTimeoutMs;
        ms = std::min<std::int64_t>(ms * 10 + (*c - '0'), kMaxEscTimeoutMs);
    }
    return ms;
}

std::optional<InputEvent> KeyDecoder::next() {
    if (out_.empty()) return std::nullopt;
    InputEvent e = out_.front();
    out_.pop_front();
    return e;
}

void KeyDecoder::decode(bool timedOut) {
    while (!pending_.empty())
        if (parseOne(timedOut) == Parse::NeedMore) break;
}

KeyDecoder::Parse KeyDecoder::parseOne(bool timedOut) {
    auto b = std::uint8_t(pending_[0]);
    if (b == kEsc) return parseEscape(timedOut);
    if (b >= 0x80) return parseUtf8(timedOut);
    consume(1);
    emit(plainByteKey(b));
    return Parse::Done;
}

KeyDecoder::Parse KeyDecoder::parseUtf8(bool timedOut) {
    std::size_t length = utf8Length(std::uint8_t(pending_[0]));
    if (length == 0) return metaByte();
    std::size_t available = std::min(length, pending_.size());
    for (std::size_t i = 1; i < available; ++i) {
        if ((std::uint8_t(pending_[i]) & 0xC0) != 0x80) {
            if (i == 1) return metaByte();
            consume(i);  // a broken sequence: its bytes are dropped
            return Parse::Done;
        }
    }
    if (available < length) {
        if (!timedOut) return Parse::NeedMore;
        if (available == 1) return metaByte();
        consume(available);
        return Parse::Done;
    }
    Utf8Char c = decodeUtf8(std::string_view(pending_).substr(0, length));
    consume(c.value == U'\uFFFD' ? length : c.length);
    if (c.value != U'\uFFFD') emitTyped(c.value);
    return Parse::Done;
}

// A byte with the high bit set that begins no UTF-8 character: a key sent
// with 8-bit Meta, that is Alt and the key of the low seven bits.
KeyDecoder::Parse KeyDecoder::metaByte() {
    auto b = std::uint8_t(pending_[0]);
    consume(1);
    char key = char(b & 0x7F);
    if ((key >= 0x20 && key < 0x7F) || key == 0x0D || key == 0x09) emit(altCombination(key));
    return Parse::Done;
}

void KeyDecoder::emitTyped(char32_t c) {
    TypedKeys typed = keysForTypedChar(c, font_);
    // A terminal in a UTF-8 locale sends 8-bit Meta as the character of
    // that code: a Latin-1 letter the program cannot hold is Alt and a key.
    if (typed.count == 0 && c > 0xA0 && c < 0xFF) return emit(altCombination(char(c - 0x80)));
    for (int i = 0; i < typed.count; ++i) emit(typed.keys[std::size_t(i)]);
}

KeyDecoder::Parse KeyDecoder::parseEscape(bool timedOut) {
    if (pending_.size() < 2) {
        if (!timedOut) return Parse::NeedMore;
        consume(1);
        emit(keys::Esc);
        return Parse::Done;
    }
    char c = pending_[1];
    if (c == '[') return parseCsi(timedOut);
    if (c == 'O') return parseSs3(timedOut);
    auto b = std::uint8_t(c);
    if (b == kEsc || b >= 0x80 || (b < 0x20 && b != 0x0D && b != 0x09)) {
        // Esc, then a key of its own.
        consume(1);
        emit(keys::Esc);
        return Parse::Done;
    }
    consume(2);
    emit(altCombination(c));
    return Parse::Done;
}

KeyDecoder::Parse KeyDecoder::parseCsi(bool timedOut) {
    std::string_view s = pending_;
    if (s.size() == 2) {
        if (!timedOut) return Parse::NeedMore;
        consume(2);
        emit(Key::ext(0x1A));  // Alt+[
        return Parse::Done;
    }
    if (s[2] == '<') return parseSgrMouse(timedOut);
    if (s[2] == 'M') return parseX10Mouse(timedOut);
    if (s[2] == '[') {  // the Linux console's F1..F5
        if (s.size() < 4) {
            if (!timedOut) return Parse::NeedMore;
            consume(s.size());
            return Parse::Done;
        }
        char f = s[3];
        consume(4);
        if (f >= 'A' && f <= 'E') emit(functionKey(f - 'A' + 1));
        return Parse::Done;
    }
    for (std::size_t j = 2; j < s.size(); ++j) {
        auto b = std::uint8_t(s[j]);
        bool final = (b >= 0x40 && b <= 0x7E) || (b == '$' && j > 2);
        if (final) {
            std::string params(s.substr(2, j - 2));
            consume(j + 1);
            if (j + 1 <= kMaxSequence) interpretCsi(params, char(b));
            return Parse::Done;
        }
        if (b < 0x20 || b > 0x3F) {
            consume(j);  // malformed: dropped; the odd byte is read anew
            return Parse::Done;
        }
    }
    return unfinished(timedOut);
}

KeyDecoder::Parse KeyDecoder::unfinished(bool timedOut) {
    if (!timedOut && pending_.size() <= kMaxPending) return Parse::NeedMore;
    consume(pending_.size());
    return Parse::Done;
}

namespace {

// The final letters that CSI and SS3 sequences share: the cursor keys, Home,
// End and F1..F4.
std::optional<Key> cursorOrFunctionKey(char final, Modifiers mods) {
    switch (final) {
        case 'A': return navigationKey(NavKey::Up, mods);
        case 'B': return navigationKey(NavKey::Down, mods);
        case 'C': return navigationKey(NavKey::Right, mods);
        case 'D': return navigationKey(NavKey::Left, mods);
        case 'H': return navigationKey(NavKey::Home, mods);
        case 'F': return navigationKey(NavKey::End, mods);
        case 'P': return functionKey(1, mods);
        case 'Q': return functionKey(2, mods);
        case 'R': return functionKey(3, mods);
        case 'S': return functionKey(4, mods);
        default: return std::nullopt;
    }
}

}  // namespace

void KeyDecoder::interpretCsi(std::string_view params, char final) {
    std::vector<int> n = numbersOf(params);
    Modifiers mods = n.size() > 1 ? modifiersOf(n[1]) : Modifiers{};
    if (auto key = cursorOrFunctionKey(final, mods)) return emit(*key);
    switch (final) {
        case 'Z': return emit(keys::ShiftTab);
        case 'u': return emitCharWithModifiers(n[0], mods);
        case '~':
            if (n[0] == 27 && n.size() > 2) return emitCharWithModifiers(n[2], modifiersOf(n[1]));
            return emitTilde(n[0], mods);
        case '$': return emitTilde(n[0], Modifiers{true, false, false});  // rxvt
        case '^': return emitTilde(n[0], Modifiers{false, true, false});
        case '@': return emitTilde(n[0], Modifiers{true, true, false});
        default: return;  // focus reports and the like mean nothing here
    }
}

void KeyDecoder::emitTilde(int number, Modifiers mods) {
    switch (number) {
        case 1:
        case 7: return emit(navigationKey(NavKey::Home, mods));
        case 2: return emit(navigationKey(NavKey::Ins, mods));
        case 3: return emit(navigationKey(NavKey::Del, mods));
        case 4:
        case 8: return emit(navigationKey(NavKey::End, mods));
        case 5: return emit(navigationKey(NavKey::PgUp, mods));
        case 6: return emit(navigationKey(NavKey::PgDn, mods));
        default: break;
    }
    // F1..F12 and, as on the Linux console, F13..F20 for Shift+F1..F8.
    static constexpr int kFunctionNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24,
                                               25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 20; ++i) {
        if (kFunctionNumbers[i] != number) continue;
        if (i >= 12) mods.shift = true;
        return emit(functionKey(i % 12 + 1, mods));
    }
}

void KeyDecoder::emitCharWithModifiers(int code, Modifiers mods) {
    if (code <= 0 || code > 0x10FFFF) return;
    if (code == 13) return emit(mods.alt ? Key::ext(0x1C) : keys::Enter);
    if (code == 9) return emit(mods.shift ? keys::ShiftTab : mods.alt ? Key::ext(0xA5) : keys::Tab);
    if (code == 27) return emit(keys::Esc);
    if (code == 127 || code == 8) return emit(mods.alt ? Key::ext(0x0E) : keys::Backspace);
    if (code < 0x80) {
        char c = char(code);
        if (mods.alt) {
            if (auto alt = altKey(c)) return emit(*alt);
        }
        if (mods.ctrl && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return emit(keys::ctrl(c));
        if (mods.shift && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (code >= 0x20) return emit(Key::ch(std::uint8_t(c)));
        return;
    }
    emitTyped(char32_t(code));
}

KeyDecoder::Parse KeyDecoder::parseSs3(bool timedOut) {
    std::string_view s = pending_;
    if (s.size() == 2) {
        if (!timedOut) return Parse::NeedMore;
        consume(2);
        emit(Key::ext(0x18));  // Alt+O
        return Parse::Done;
    }
    for (std::size_t j = 2; j < s.size(); ++j) {
        auto b = std::uint8_t(s[j]);
        if (b >= 0x40 && b <= 0x7E) {
            std::string params(s.substr(2, j - 2));
            consume(j + 1);
            if (j + 1 <= kMaxSequence) interpretSs3(params, char(b));
            return Parse::Done;
        }
        if (b < 0x30 || b > 0x3F) {
            consume(j);
            return Parse::Done;
        }
    }
    return unfinished(timedOut);
}

void KeyDecoder::interpretSs3(std::string_view params, char final) {
    std::vector<int> n = numbersOf(params);
    Modifiers mods = modifiersOf(n.back());
    if (auto key = cursorOrFunctionKey(final, mods)) return emit(*key);
    switch (final) {
        case 'a': return emit(navigationKey(NavKey::Up, Modifiers{false, true, false}));  // rxvt
        case 'b': return emit(navigationKey(NavKey::Down, Modifiers{false, true, false}));
        case 'c': return emit(navigationKey(NavKey::Right, Modifiers{false, true, false}));
        case 'd': return emit(navigationKey(NavKey::Left, Modifiers{false, true, false}));
        case 'M': return emit(keys::Enter);  // the keypad in application mode
        case 'X': return emit(Key::ch('='));
        default: break;
    }
    if (final >= 'j' && final <= 'y') emit(Key::ch(std::uint8_t("*+,-./0123456789"[final - 'j'])));
}

KeyDecoder::Parse KeyDecoder::parseSgrMouse(bool timedOut) {
    std::string_view s = pending_;
    for (std::size_t j = 3; j < s.size(); ++j) {
        char c = s[j];
        if (c == 'M' || c == 'm') {
            std::vector<int> n = numbersOf(s.substr(3, j - 3));
            consume(j + 1);
            if (n.size() < 3 || j + 1 > kMaxSequence) return Parse::Done;
            int b = n[0];
            if (b & 64) {
                // The wheel scrolls as the cursor keys do.
                if (c == 'M' && (b & 3) < 2)
                    for (int k = 0; k < kWheelLines; ++k) emit((b & 3) == 0 ? keys::Up : keys::Down);
                return Parse::Done;
            }
            // Empty or zero coordinates are off the screen, as in the old form.
            if (n[1] < 1 || n[2] < 1) return Parse::Done;
            MouseReport report;
            report.column = n[1];
            report.row = n[2];
            if (!(b & 32)) {
                report.button = (b & 3) == 0   ? MouseButton::Left
                                : (b & 3) == 1 ? MouseButton::Middle
                                : (b & 3) == 2 ? MouseButton::Right
                                               : MouseButton::None;
                report.pressed = c == 'M';
            }
            out_.push_back(InputEvent::ofMouse(report));
            return Parse::Done;
        }
        if (!((c >= '0' && c <= '9') || c == ';')) {
            consume(j);
            return Parse::Done;
        }
    }
    return unfinished(timedOut);
}

KeyDecoder::Parse KeyDecoder::parseX10Mouse(bool timedOut) {
    if (pending_.size() < 6) {
        if (!timedOut) return Parse::NeedMore;
        consume(pending_.size());
        return Parse::Done;
    }
    int b = std::uint8_t(pending_[3]) - 32;
    MouseReport report;
    report.column = std::uint8_t(pending_[4]) - 32;
    report.row = std::uint8_t(pending_[5]) - 32;
    consume(6);
    if (b < 0 || (b & 64) || report.column < 1 || report.row < 1) return Parse::Done;
    if (!(b & 32)) {
        if ((b & 3) == 3) {
            // The old form does not say which button came up.
            report.button = x10Pressed_;
            report.pressed = false;
            x10Pressed_ = MouseButton::None;
        } else {
            report.button = (b & 3) == 0 ? MouseButton::Left : (b & 3) == 1 ? MouseButton::Middle : MouseButton::Right;
            report.pressed = true;
            x10Pressed_ = report.button;
        }
    }
    out_.push_back(InputEvent::ofMouse(report));
    return Parse::Done;
}

}  // namespace vtx
