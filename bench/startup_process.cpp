// The program's start-up timed from outside, as a whole process: each
// repetition starts "veritrax_startup_once" (the program on the headless
// backend to its first frame and Quit, linked like the program itself) with
// posix_spawn and waits for it to end; /bin/true, started the same way, is
// the cost of a process that does nothing. With VTX_PEER set (a program and
// its arguments, split at spaces) that command is timed the same way beside
// them; with VTX_BEFORE set (the path of another build of
// veritrax_startup_once) that build, for a before/after comparison. Run with the default
// 500 repetitions the median is the figure to read:
//
//     build/bench/bench_startup_process --benchmark_report_aggregates_only=true
//         --benchmark_enable_random_interleaving=true
//
// (interleaved, the repetitions of the commands take turns, so a change in
// the machine's load falls on all of them alike).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The folder of this program, where the build puts veritrax_startup_once.
std::string ownFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

void timeProcess(benchmark::State& state, std::vector<std::string> command) {
    const std::string program = command.front();
    std::vector<char*> argv;
    for (std::string& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Nothing in, nothing shown: the peer talks on its streams.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&quiet, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError(("cannot start " + program).c_str());
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((program + " did not end with status 0").c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    posix_spawn_file_actions_destroy(&quiet);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

void timed(const char* name, std::vector<std::string> command) {
    benchmark::RegisterBenchmark(name, [command](benchmark::State& state) { timeProcess(state, command); })
        ->Iterations(1)
        ->Repetitions(500)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    timed("StartupToFirstFrame", {ownFolder() + "/veritrax_startup_once"});
    if (const char* before = std::getenv("VTX_BEFORE"); before && *before) timed("BeforeToFirstFrame", {before});
    timed("ProcessDoingNothing", {"/bin/true"});
    if (const char* peer = std::getenv("VTX_PEER"); peer && *peer) timed("Peer", words(peer));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
