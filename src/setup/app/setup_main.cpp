// setup: installs the system from the folder it is started from (its
// distribution) into the folders the user names, on the user's terminal.
// It takes no arguments but --help and --version, and ends with exit code 0,
// whatever happened; once
// the terminal is given back, the last lines it showed are written again so
// that they stay in view.
#include <cstdio>
#include <iostream>

#include "platform/host_file_system.h"
#include "platform/program_info.h"
#include "platform/program_path.h"
#include "platform/terminal.h"
#include "setup/installer.h"
#include "text/cp866.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: setup [OPTION]\n"
    "Installs VERITRAX from its distribution (the folder setup is in, drive A:;\n"
    "for a system installation, /usr/share/veritrax) into folders of your own:\n"
    "it asks for them on the terminal (C: is your home folder), creates them,\n"
    "writes the configuration VERITRAX.CFG and copies the programs' files, the\n"
    "logics and the sample derivations. Start veritrax in the folder it made.\n"
    "\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string program = vtx::hostNameOf(argc > 0 ? argv[0] : "setup");
    std::string usage = std::string(kUsage) + std::string(vtx::infoOptionsHelp());
    usage.replace(usage.find("setup"), 5, program);
    if (auto answered = vtx::answerInfoOption({argv + 1, argv + argc}, program, usage, std::cout)) return *answered;
    std::string error;
    std::unique_ptr<vtx::TerminalBackend> terminal = vtx::TerminalBackend::open(vtx::TerminalOptions{}, error);
    if (!terminal) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 0;
    }
    vtx::InstallOutcome outcome;
    {
        vtx::Console console(*terminal);
        vtx::Kit kit(console);
        vtx::FileSystem files(vtx::hostPlacesOfThisProcess());
        outcome = vtx::Installer(kit, files).run();
    }
    terminal->restore();
    for (const std::string& line : outcome.lastLines) std::printf("%s\n", vtx::cp866ToUtf8(line).c_str());
    return 0;
}
