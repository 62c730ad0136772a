// Starting other programs: the main program starts its printer driver, and
// the printer device hands each job to the host's print spooler. A program
// is started directly, never through a shell, with its arguments split by
// us at blanks, so no text from a configuration or the environment can
// change what is run beyond naming the program and its words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtx {

class FileSystem;

// The words of a parameter text, split at runs of blanks and tabs.
std::vector<std::string> splitWords(std::string_view text);

// The host file of a program named by a DOS path: the file itself when it
// exists; otherwise, for a name ending in ".exe" (in any capitals), the
// file without that extension, since host executables carry none; in a
// system installation, a program named in its A:\ is looked for beside the
// running program as well. Empty when none exists.
std::optional<std::string> hostProgramPath(const FileSystem& files, std::string_view dosPath);

struct RunOptions {
    std::string workingFolder;  // host folder to start in; empty: ours
    std::string standardInput;  // host file read as standard input; empty: /dev/null
};

struct RunResult {
    bool started = false;  // false: the program could not be started at all
    int exitCode = -1;     // its exit code; -1 when it did not exit normally
};

// Starts `program` with the arguments and waits for it. A program name
// without "/" is looked for on PATH. Its standard output and error go to
// /dev/null, so nothing it prints reaches our screen.
RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const RunOptions& options = {});

}  // namespace vtx
