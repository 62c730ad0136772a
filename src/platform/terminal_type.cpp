#include "platform/terminal_type.h"

#include <unistd.h>

// Kept apart: term.h defines a macro for every capability name.
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace vtx {

bool terminalTypeKnown(const char* term) {
    if (term == nullptr || *term == '\0') return false;
    // Looking a type up makes it the current terminal; with no screen
    // current, no other screen's terminal is touched by that.
    SCREEN* current = set_term(nullptr);
    int status = 0;
    // Any descriptor serves for the lookup; nothing is written to it.
    bool known = setupterm(term, STDOUT_FILENO, &status) == OK && status == 1;
    if (known) del_curterm(cur_term);
    if (current) set_term(current);
    return known;
}

}  // namespace vtx
