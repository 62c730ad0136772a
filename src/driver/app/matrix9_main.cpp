// matrix9: the printer driver program started by veritrax.
#include <iostream>

#include "driver/matrix9.h"
#include "platform/program_info.h"
#include "platform/host_file_system.h"
#include "platform/print_queue.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: matrix9 [/q] INPUT [OUTPUT]\n"
    "The printer driver of veritrax: turns the print text file INPUT into data\n"
    "for an Epson 9-pin printer, written to OUTPUT or, by default, to the\n"
    "printer prn (lp -o raw; VERITRAX_PRN names another command).\n"
    "\n"
    "  /q             quiet: no banner and no messages\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> parameters(argv + 1, argv + argc);
    const std::string usage = std::string(kUsage) + std::string(vtx::infoOptionsHelp()) +
                              "\nExit status: 0 done, 1 no INPUT given, 10 INPUT unreadable or OUTPUT unwritable.\n";
    if (auto answered = vtx::answerInfoOption(parameters, "matrix9", usage, std::cout)) return *answered;
    vtx::FileSystem files(vtx::hostPlacesOfThisProcess());
    return vtx::runDriver(parameters, std::cout, files, vtx::PrintQueue::fromEnvironment());
}
