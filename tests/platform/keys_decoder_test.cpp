// The key decoder as a table: bytes as they arrive (with their times) and the
// DOS keys they give, split reads and the Esc timeout among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys_decoder.h"
#include "support/test_case.h"

namespace vtx {
namespace {

struct Read {
    std::string bytes;
    std::int64_t atMs;
};

struct Case {
    const char* what;
    std::vector<Read> reads;
    std::int64_t thenMs;  // time the decoder is advanced to at the end
    std::vector<std::string> keys;
};

SymbolFont fontWithForall() {
    SymbolFont font;
    font.setSign(0x85, U'∀');
    font.setSign(0x9C, U'⊢');
    return font;
}

std::vector<std::string> decode(const Case& c) {
    KeyDecoder decoder;
    decoder.setSymbolFont(fontWithForall());
    std::vector<std::string> names;
    for (const Read& r : c.reads) decoder.feed(r.bytes, r.atMs);
    decoder.advance(c.thenMs);
    while (auto e = decoder.next()) {
        if (e->kind == InputEvent::Kind::Key) names.push_back(keyName(e->key));
    }
    return names;
}

const Case kCases[] = {
    // Function keys in the four rows, as xterm and tmux send them.
    {"F1", {{"\x1bOP", 0}}, 0, {"F1"}},
    {"F5", {{"\x1b[15~", 0}}, 0, {"F5"}},
    {"F12", {{"\x1b[24~", 0}}, 0, {"F12"}},
    {"Shift+F1", {{"\x1b[1;2P", 0}}, 0, {"Shift+F1"}},
    {"Shift+F12", {{"\x1b[24;2~", 0}}, 0, {"Shift+F12"}},
    {"Ctrl+F5", {{"\x1b[15;5~", 0}}, 0, {"Ctrl+F5"}},
    {"Ctrl+Shift+F5 counts as Ctrl", {{"\x1b[15;6~", 0}}, 0, {"Ctrl+F5"}},
    {"Alt+F4", {{"\x1b[1;3S", 0}}, 0, {"Alt+F4"}},
    {"Alt+F12", {{"\x1b[24;3~", 0}}, 0, {"Alt+F12"}},
    {"Meta+F2 counts as Alt", {{"\x1b[1;9Q", 0}}, 0, {"Alt+F2"}},
    {"Linux console F3", {{"\x1b[[C", 0}}, 0, {"F3"}},
    {"Linux console Shift+F1 (F13)", {{"\x1b[25~", 0}}, 0, {"Shift+F1"}},
    {"rxvt Ctrl+F1", {{"\x1b[11^", 0}}, 0, {"Ctrl+F1"}},
    // The cursor block, in both cursor-key modes.
    {"arrows", {{"\x1b[A\x1b[B\x1bOC\x1bOD", 0}}, 0, {"Up", "Down", "Right", "Left"}},
    {"Home End", {{"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH", 0}}, 0, {"Home", "End", "Home", "End", "Home"}},
    {"PgUp PgDn Ins Del", {{"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", 0}}, 0, {"PgUp", "PgDn", "Ins", "Del"}},
    {"Ctrl+Home Ctrl+End", {{"\x1b[1;5H\x1b[1;5F", 0}}, 0, {"Ctrl+Home", "Ctrl+End"}},
    {"Ctrl+PgDn Alt+Up", {{"\x1b[6;5~\x1b[1;3A", 0}}, 0, {"Ctrl+PgDn", "Alt+Up"}},
    {"Shift+arrow stays the arrow", {{"\x1b[1;2D", 0}}, 0, {"Left"}},
    // Plain keys.
    {"Enter Tab Space", {{"\r\t ", 0}}, 0, {"Enter", "Tab", "Space"}},
    {"Backspace as DEL and as ^H", {{"\x7f\x08", 0}}, 0, {"Backspace", "Backspace"}},
    {"Shift+Tab", {{"\x1b[Z", 0}}, 0, {"Shift+Tab"}},
    {"Ctrl+F Ctrl+G Ctrl+S Ctrl+A", {{"\x06\x07\x13\x01", 0}}, 0, {"Ctrl+F", "Ctrl+G", "Ctrl+S", "Ctrl+A"}},
    {"Alt+letter either case", {{"\x1bh", 0}, {"\x1bH", 100}}, 100, {"Alt+H", "Alt+H"}},
    {"Alt+digit", {{"\x1b" "4", 0}}, 0, {"Alt+4"}},
    {"keys run together in one read", {{"ab\x1b[Az", 0}}, 0, {"a", "b", "Up", "z"}},
    // Typed UTF-8: code page 866, the symbol font's signs, nothing else.
    {"Cyrillic", {{"жЁя", 0}}, 0, {"ж", "Ё", "я"}},
    {"a character the program cannot hold", {{"日x", 0}}, 0, {"x"}},
    {"no-break space types a space", {{"\xc2\xa0", 0}}, 0, {"Space"}},
    // Split reads and the Esc timeout.
    {"sequence split across reads", {{"\x1b[1", 0}, {"5;5~", 5}}, 5, {"Ctrl+F5"}},
    {"Esc and its sequence split", {{"\x1b", 0}, {"[15;5~", 20}}, 20, {"Ctrl+F5"}},
    {"UTF-8 split across reads", {{"\xd0", 0}, {"\xb6", 3}}, 3, {"ж"}},
    {"Esc alone after the timeout", {{"\x1b", 0}}, 25, {"Esc"}},
    {"Esc still waiting before the timeout", {{"\x1b", 0}}, 24, {}},
    {"Esc, then a key too late to be Alt", {{"\x1b", 0}, {"x", 30}}, 30, {"Esc", "x"}},
    {"Esc Esc", {{"\x1b\x1b", 0}}, 60, {"Esc", "Esc"}},
    {"Alt+[ when nothing follows", {{"\x1b[", 0}}, 60, {"Alt+["}},
    {"half a sequence that never ends is dropped", {{"\x1b[1;5", 0}}, 60, {}},
    {"half a character that never ends is dropped", {{"\xe2\x88", 0}}, 60, {}},
    {"a sequence without meaning gives nothing", {{"\x1b[I\x1b[?1;2cq", 0}}, 0, {"q"}},
    {"broken UTF-8 is skipped", {{"\xe2\x88x\xff", 0}}, 0, {"x"}},
    {"8-bit Meta as a raw byte", {{"\xe8", 0}}, 60, {"Alt+H"}},
    {"8-bit Meta before a key", {{"\xf1x", 0}}, 0, {"Alt+Q", "x"}},
    {"8-bit Meta sent as UTF-8", {{"\xc3\xa8", 0}}, 0, {"Alt+H"}},
    {"a Latin-1 sign the code page has stays typed", {{"\xc2\xb0", 0}}, 0, {"°"}},
    {"the wheel scrolls as Up and Down", {{"\x1b[<64;3;3M\x1b[<65;3;3M\x1b[<65;3;3m", 0}}, 0,
     {"Up", "Up", "Up", "Down", "Down", "Down"}},
    {"overlong junk sequence is dropped",
     {{"\x1b[" + std::string(40, '1') + "~q", 0}}, 0, {"q"}},
    // Keys with modifiers in the extended forms.
    {"modifyOtherKeys Ctrl+f", {{"\x1b[27;5;102~", 0}}, 0, {"Ctrl+F"}},
    {"CSI u Alt+h", {{"\x1b[104;3u", 0}}, 0, {"Alt+H"}},
};

TEST(KeyDecoder, TableOfByteSequences) {
    test::forEachCase(kCases, &Case::what, [&](const Case& c) {
        EXPECT_EQ(decode(c), c.keys) << c.what;
    });
}

TEST(KeyDecoder, SignOfTheSymbolFontTypesTheSymbol) {
    KeyDecoder decoder;
    decoder.feed("∀x", 0);
    EXPECT_EQ(decoder.next()->key, Key::ch('x')) << "without a font the sign is no character of the program";
    KeyDecoder withFont;
    withFont.setSymbolFont(fontWithForall());
    withFont.feed("∀x⊢", 0);
    std::vector<Key> got;
    while (auto e = withFont.next()) got.push_back(e->key);
    EXPECT_EQ(got, (std::vector<Key>{Key::ch(0xFF), Key::ch(0x85), Key::ch('x'), Key::ch(0xFF), Key::ch(0x9C)}));
}

TEST(KeyDecoder, DeadlineIsTheTimeoutAfterTheLastByte) {
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.deadline());
    decoder.feed("\x1b", 100);
    EXPECT_EQ(decoder.deadline(), 100 + KeyDecoder::kEscTimeoutMs);
    decoder.feed("[", 120);
    EXPECT_EQ(decoder.deadline(), 120 + KeyDecoder::kEscTimeoutMs);
    decoder.feed("A", 130);
    EXPECT_FALSE(decoder.deadline());
    EXPECT_EQ(decoder.next()->key, keys::Up);
}

// ESCDELAY, as curses reads it: milliseconds; anything else keeps the default.
TEST(KeyDecoder, TheEscTimeoutComesFromEscdelay) {
    struct Row {
        const char* value;
        std::int64_t ms;
    };
    for (Row r : {Row{nullptr, 25}, Row{"", 25}, Row{"0", 0}, Row{"10", 10}, Row{"250", 250}, Row{"-5", 25},
                  Row{"12ms", 25}, Row{"99999999999999999999", KeyDecoder::kMaxEscTimeoutMs}})
        EXPECT_EQ(KeyDecoder::escTimeoutFrom(r.value), r.ms) << (r.value ? r.value : "unset");

    KeyDecoder slow;
    slow.setEscTimeout(200);
    slow.feed("\x1b", 1000);
    EXPECT_EQ(slow.deadline(), 1200);
    slow.advance(1199);
    EXPECT_FALSE(slow.hasEvent()) << "still waiting for the rest of a sequence";
    slow.feed("x", 1150);
    EXPECT_EQ(slow.next()->key, *altKey('x'));

    KeyDecoder quick;
    quick.setEscTimeout(0);
    quick.feed("\x1b", 1000);
    quick.advance(1000);
    EXPECT_EQ(quick.next()->key, keys::Esc);
}

TEST(KeyDecoder, MouseReports) {
    struct MouseCase {
        const char* what;
        std::string bytes;
        std::vector<MouseReport> reports;
    };
    const MouseCase cases[] = {
        {"SGR left press and release",
         "\x1b[<0;10;5M\x1b[<0;10;5m",
         {{MouseButton::Left, true, 10, 5}, {MouseButton::Left, false, 10, 5}}},
        {"SGR right and middle", "\x1b[<2;1;1M\x1b[<1;80;25M",
         {{MouseButton::Right, true, 1, 1}, {MouseButton::Middle, true, 80, 25}}},
        {"SGR motion moves the pointer only", "\x1b[<35;40;12M", {{MouseButton::None, false, 40, 12}}},
        {"SGR drag with the left button held", "\x1b[<32;41;12M", {{MouseButton::None, false, 41, 12}}},
        {"X10 press and release",
         std::string("\x1b[M") + char(32 + 2) + char(32 + 7) + char(32 + 3) + "\x1b[M" + char(32 + 3) +
             char(32 + 7) + char(32 + 3),
         {{MouseButton::Right, true, 7, 3}, {MouseButton::Right, false, 7, 3}}},
    };
    test::forEachCase(cases, &MouseCase::what, [&](const MouseCase& c) {
        KeyDecoder decoder;
        decoder.feed(c.bytes, 0);
        std::vector<MouseReport> got;
        while (auto e = decoder.next()) {
            ASSERT_EQ(e->kind, InputEvent::Kind::Mouse) << c.what;
            got.push_back(e->mouse);
        }
        EXPECT_EQ(got, c.reports) << c.what;
    });
}

TEST(KeyDecoder, SplitMouseReportWaitsForItsEnd) {
    KeyDecoder decoder;
    decoder.feed("\x1b[<0;1", 0);
    EXPECT_FALSE(decoder.hasEvent());
    decoder.feed("2;7M", 4);
    auto e = decoder.next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->mouse, (MouseReport{MouseButton::Left, true, 12, 7}));
}

}  // namespace
}  // namespace vtx
