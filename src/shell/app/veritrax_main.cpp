// veritrax: the interactive program, on the user's terminal. It takes no
// arguments but --help and --version, and ends with exit code 0, also after
// a fatal error; a run refused its protocol folder (another program's,
// another user's, or one with planted working files) ends with exit code 2;
// a terminal it cannot use (not a terminal, an unknown type, one that cannot place the
// cursor) is refused with one line on stderr and exit code 1.
#include <csignal>
#include <cstdio>

#include "platform/program_info.h"
#include "platform/program_path.h"
#include "platform/terminal.h"
#include "shell/program.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: veritrax [OPTION]\n"
    "An interactive proof assistant for logics described in a text file, on the\n"
    "terminal it is started in (UTF-8, at least 80 columns and 24 rows).\n"
    "\n"
    "Its configuration is veritrax.cfg in the current folder; without one, a\n"
    "system installation reads the user's $XDG_CONFIG_HOME/veritrax/veritrax.cfg,\n"
    "keeps derivations and exports under $XDG_DATA_HOME/veritrax and reads the\n"
    "logics, the help and the samples from share/veritrax beside its bin folder\n"
    "(/usr/share/veritrax), which it never writes to.\n"
    "\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = std::string(kUsage) + std::string(vtx::infoOptionsHelp());
    if (auto answered = vtx::answerInfoOption({argv + 1, argv + argc}, "veritrax", usage, stdout)) return *answered;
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
        refused = program.refusedStart();
    }
    terminal->restore();
    return refused ? 2 : 0;
}
