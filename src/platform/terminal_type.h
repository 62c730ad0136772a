// Whether the terminal database knows a terminal type. Asked before ncurses
// sets a terminal up, because a screen set up for an unknown type leaves
// memory behind when it fails.
#pragma once

namespace vtx {

bool terminalTypeKnown(const char* term);

}  // namespace vtx
