// What every program of the system says about itself when asked, as GNU
// programs do: --help how to call it, --version its name, the version and
// the licence. Both go to standard output and end the program with exit
// code 0 (1 when they could not be written) before anything else, the
// terminal included, is touched.
#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vtx {

// The release, as the packages name it ("2.1").
std::string_view releaseVersion();

// "veritrax (VERITRAX) 2.1", the copyright and the licence, each line ending
// in a newline.
std::string versionText(std::string_view program);

// The two lines that end every program's help.
std::string_view infoOptionsHelp();

// When an argument is --help or --version (the first of them counts): the
// usage (which ends with infoOptionsHelp) or the version text written to
// `out`, and the exit code; nothing otherwise.
std::optional<int> answerInfoOption(const std::vector<std::string>& arguments, std::string_view program,
                                    std::string_view usage, std::ostream& out);
// The same onto a C stream, for a program that has no other use for the
// standard C++ streams and so does not set them up at every start.
std::optional<int> answerInfoOption(const std::vector<std::string>& arguments, std::string_view program,
                                    std::string_view usage, std::FILE* out);

}  // namespace vtx
