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

namespace {

// What the first --help or --version asks to be written; nothing for neither.
std::optional<std::string> infoAnswer(const std::vector<std::string>& arguments, std::string_view program,
                                      std::string_view usage) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") return std::string(usage);
        if (argument == "--version") return versionText(program);
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> answerInfoOption(const std::vector<std::string>& arguments, std::string_view program,
                                    std::string_view usage, std::ostream& out) {
    std::optional<std::string> answer = infoAnswer(arguments, program, usage);
    if (!answer) return std::nullopt;
    out << *answer;
    out.flush();
    return out ? 0 : 1;
}

std::optional<int> answerInfoOption(const std::vector<std::string>& arguments, std::string_view program,
                                    std::string_view usage, std::FILE* out) {
    std::optional<std::string> answer = infoAnswer(arguments, program, usage);
    if (!answer) return std::nullopt;
    bool written = std::fwrite(answer->data(), 1, answer->size(), out) == answer->size();
    return written && std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
}

}  // namespace vtx
