// The command reader: one key, read through a key hook, looked up in a key
// table. A key table is an ordered list of keys (a character, or 0 and a
// scan code; the mouse buttons are the pseudo keys 0xE9..0xEE) with their
// command codes; the first entry that matches wins. The key hook is where
// keys come from: the console by default, or whatever the caller puts in
// its place — the rule hot keys of the list windows, the symbol keyboard of
// formula fields — which usually reads through the hook it replaces.
#pragma once

#include <functional>
#include <span>

#include "platform/keys.h"
#include "platform/screen_console.h"

namespace vtx {

struct KeyBinding {
    Key key;
    int code;
};

using KeyTable = std::span<const KeyBinding>;

// The code of a key the table does not hold. No table uses it, so a caller
// that ignores the codes it does not handle ignores these keys; the key
// itself comes back beside it for callers that want the character.
inline constexpr int kUnboundKey = -1;

// The code of the first entry for the key, or kUnboundKey.
int lookupCommand(KeyTable table, Key key);

// The keys by which the user asks for help in every piece of the kit, with
// the middle mouse button: F1 and Alt+H.
inline constexpr Key kF1Key = Key::ext(0x3B);
inline constexpr Key kAltHKey = Key::ext(0x23);

// A source of keys.
using KeySource = std::function<Key()>;

// The console's own keys (waiting as long as it takes).
KeySource consoleKeys(Console& console);

struct Command {
    int code = kUnboundKey;
    Key key{};
};

class CommandReader {
public:
    explicit CommandReader(Console& console);

    // Replaces the key hook; an empty one puts the console back.
    void setKeyHook(KeySource hook);
    // The hook in force, for a replacement that reads through it.
    const KeySource& keyHook() const { return hook_; }

    Key readKey() { return hook_(); }
    Command read(KeyTable table);

private:
    Console& console_;
    KeySource hook_;
};

}  // namespace vtx
