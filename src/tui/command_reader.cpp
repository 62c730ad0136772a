#include "tui/command_reader.h"

namespace vtx {

int lookupCommand(KeyTable table, Key key) {
    for (const KeyBinding& entry : table)
        if (entry.key == key) return entry.code;
    return kUnboundKey;
}

KeySource consoleKeys(Console& console) {
    return [&console] { return console.readKey(); };
}

CommandReader::CommandReader(Console& console) : console_(console), hook_(consoleKeys(console)) {}

void CommandReader::setKeyHook(KeySource hook) { hook_ = hook ? std::move(hook) : consoleKeys(console_); }

Command CommandReader::read(KeyTable table) {
    Key key = hook_();
    return {lookupCommand(table, key), key};
}

}  // namespace vtx
