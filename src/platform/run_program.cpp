#include "platform/run_program.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/host_file_system.h"
#include "text/cp866.h"

extern char** environ;

namespace vtx {

namespace {

bool endsWithExe(std::string_view name) {
    if (name.size() < 4) return false;
    std::string_view tail = name.substr(name.size() - 4);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return tail[0] == '.' && lower(tail[1]) == 'e' && lower(tail[2]) == 'x' && lower(tail[3]) == 'e';
}

// The file actions of a started program: its three standard files and the
// folder it starts in.
class SpawnActions {
public:
    SpawnActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnActions() {
        if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    bool set(const RunOptions& options) {
        const char* input = options.standardInput.empty() ? "/dev/null" : options.standardInput.c_str();
        return ok_ && ::posix_spawn_file_actions_addopen(&actions_, 0, input, O_RDONLY, 0) == 0 &&
               ::posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0 &&
               ::posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0) == 0 &&
               (options.workingFolder.empty() ||
                ::posix_spawn_file_actions_addchdir_np(&actions_, options.workingFolder.c_str()) == 0);
    }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

}  // namespace

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

namespace {

std::optional<std::string> existingProgram(const FileSystem& files, std::string_view dosPath) {
    if (auto exact = files.existingHostPath(dosPath)) return exact;
    if (endsWithExe(dosPath)) return files.existingHostPath(dosPath.substr(0, dosPath.size() - 4));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> hostProgramPath(const FileSystem& files, std::string_view dosPath) {
    if (auto found = existingProgram(files, dosPath)) return found;
    // A system installation's programs are not among its data (A:), but
    // beside the running program.
    const std::string medium = files.programDirectory();
    if (!files.systemInstallation() || files.programHostFolder().empty() || !dosPath.starts_with(medium))
        return std::nullopt;
    std::string_view name = dosPath.substr(medium.size());
    if (name.empty() || name.find_first_of("\\/") != std::string_view::npos) return std::nullopt;
    return existingProgram(files, utf8ToCp866(files.programHostFolder()) + "/" + std::string(name));
}

RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const RunOptions& options) {
    RunResult result;
    if (program.empty()) return result;
    SpawnActions actions;
    if (!actions.set(options)) return result;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp looks a bare name up on PATH and takes a name with "/"
    // as it is; a program that cannot be executed, or a standard file or
    // folder that cannot be opened, fails here rather than in the child.
    if (::posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ) != 0) return result;
    result.started = true;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

}  // namespace vtx
