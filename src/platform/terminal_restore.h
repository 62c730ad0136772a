// Giving the terminal back on every way out of the program.
//
// A normal end goes through the backend's restore (its destructor); exit()
// reaches it through an atexit hook; SIGINT, SIGTERM and SIGHUP run a handler
// that writes the terminal's reset sequences and puts the saved line
// settings back (nothing but async-signal-safe calls), then lets the signal
// take its course. SIGWINCH becomes a byte on a pipe the backend polls.
//
// Signal handlers cannot be handed an object, so this is the one place with
// process-wide state: one terminal at a time can be registered.
#pragma once

#include <string_view>
#include <termios.h>

namespace vtx {

class TerminalRestorer {
public:
    using RestoreHook = void (*)(void* context);

    // Registers the terminal: the descriptor to write the reset bytes to,
    // the one whose line settings are put back (none: not a terminal), and
    // the hook exit() calls. False when another terminal is registered.
    static bool install(int outputFd, int lineFd, const termios* saved, std::string_view resetBytes,
                        RestoreHook hook, void* context);
    // Forgets the terminal and puts the signal handlers back as they were.
    static void uninstall();
    // The read end of the SIGWINCH pipe while a terminal is registered, else -1.
    static int resizeFd();
};

}  // namespace vtx
