#include "platform/program_info.h"

namespace vtx {

std::string_view releaseVersion() { return VTX_VERSION; }

std::string versionText(std::string_view program) {
    return std::string(program) + " (VERITRAX) " + std::string(releaseVersion()) +
           "\n"
           "Copyright (C) The VERITRAX developers.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string_view infoOptionsHelp() {
    return "      --help     display this help and exit\n"
           "      --version  output version information and exit\n";
}

std::optional<int> answerInfoOption(const std::vector<std::string>& arguments, std::string_view program,
                                    std::string_view usage, std::ostream& out) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") out << usage;
        else if (argument == "--version") out << versionText(program);
        else continue;
        out.flush();
        return out ? 0 : 1;
    }
    return std::nullopt;
}

}  // namespace vtx
