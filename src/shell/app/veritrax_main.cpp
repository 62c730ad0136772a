// veritrax: the interactive program, on the user's terminal. It takes no
// arguments and ends with exit code 0, also after a fatal error; a run
// refused its protocol folder (another program's, another user's, or one
// with planted working files) ends with exit code 2; a terminal
// it cannot use (not a terminal, an unknown type, one that cannot place the
// cursor) is refused with one line on stderr and exit code 1.
#include <csignal>
#include <cstdio>

#include "platform/program_path.h"
#include "platform/terminal.h"
#include "shell/program.h"

int main() {
    // A file that would grow beyond the user's limit is a write that fails,
    // reported as any other, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    std::unique_ptr<vtx::TerminalBackend> terminal = vtx::TerminalBackend::open(vtx::TerminalOptions{}, error);
    if (!terminal) {
        std::fprintf(stderr, "veritrax: %s\n", error.c_str());
        return 1;
    }
    bool refused = false;
    {
        vtx::Console console(*terminal);
        vtx::Program program(console, vtx::hostPlacesOfThisProcess());
        program.run();
        refused = program.refusedStart;
    }
    terminal->restore();
    return refused ? 2 : 0;
}
