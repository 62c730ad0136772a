// The real program's start-up in a pseudo-terminal, as a user meets it:
// each repetition forks on a new 80x25 terminal (xterm-256color, UTF-8),
// starts veritrax of the bundled installation in its folder and reads what
// it shows. The time is from the fork to the last byte of the first frame:
// the first burst of output, after which the program waits for a key
// (nothing more arrives for 50 ms). Then it is told to quit as a user would
// (Enter for the about box, Esc, q) and waited for; "peak_KiB" is its peak
// resident memory, "cpu_us" the processor time it had used when the first
// frame was complete (the scheduler's own account, which a busy machine
// disturbs far less than the time a terminal's output takes to arrive).
// With VTX_PEER set (a program and its arguments, split at spaces) that
// command is timed the same way beside it, to the end of its first burst
// (its prompt), and quit with "exit". With VTX_BEFORE set (the
// path of another build of veritrax, for a before/after comparison) that
// build is timed as the program is, in the same folder:
//
//     VTX_PEER="/usr/bin/metamath" build/bench/bench_startup_terminal --benchmark_report_aggregates_only=true
//         --benchmark_enable_random_interleaving=true
//
// (interleaved, the repetitions of the commands take turns, so a change in
// the machine's load falls on all of them alike).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQuietMs = 50;

struct Command {
    std::vector<std::string> argv;
    std::string folder;                // where it runs
    std::vector<std::string> quitKeys;  // sent one by one, a pause between
};

// Everything the terminal has to say until it is quiet for `quietMs`; the
// time the last byte arrived. False when the program closed it first.
bool readBurst(int master, Clock::time_point& last, int quietMs) {
    char buffer[65536];
    bool any = false;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        int ready = ::poll(&p, 1, quietMs);
        if (ready == 0) return any;
        if (ready < 0) return false;
        ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) return false;
        last = Clock::now();
        any = true;
    }
}

// The processor time a process has run, in microseconds (0 if unknown).
double processorTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1000;
}

void drain(int master) {
    Clock::time_point ignored;
    while (readBurst(master, ignored, kQuietMs)) {
    }
}

void timeInTerminal(benchmark::State& state, const Command& command) {
    std::vector<char*> argv;
    std::vector<std::string> words = command.argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        int master = -1;
        auto start = Clock::now();
        pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            if (::chdir(command.folder.c_str()) != 0) ::_exit(126);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (pid < 0) {
            state.SkipWithError("forkpty failed");
            break;
        }
        Clock::time_point frame = start;
        bool shown = readBurst(master, frame, kQuietMs);
        const double cpu = processorTime(pid);
        for (const std::string& key : command.quitKeys) {
            if (::write(master, key.data(), key.size()) != ssize_t(key.size())) break;
            drain(master);
        }
        int status = 0;
        rusage usage{};
        pollfd p{master, POLLIN, 0};
        // Reading on keeps the program from blocking on a full terminal.
        for (int waited = 0; ::wait4(pid, &status, WNOHANG, &usage) == 0; ++waited) {
            if (waited == 100) ::kill(pid, SIGKILL);
            char buffer[4096];
            if (::poll(&p, 1, 20) > 0 && ::read(master, buffer, sizeof buffer) <= 0) ::usleep(20000);
        }
        ::close(master);
        if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError((command.argv.front() + " showed nothing or did not end with status 0").c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(frame - start).count());
        state.counters["peak_KiB"] = double(usage.ru_maxrss);
        state.counters["cpu_us"] = cpu;
    }
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

void timed(const char* name, Command command) {
    benchmark::RegisterBenchmark(name, [command](benchmark::State& state) { timeInTerminal(state, command); })
        ->Iterations(1)
        ->Repetitions(100)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tree = VTX_INSTALL_TREE;
    const std::vector<std::string> quit{"\r", "\x1b", "q"};
    timed("ProgramToFirstFrame", {{tree + "/veritrax"}, tree, quit});
    if (const char* before = std::getenv("VTX_BEFORE"); before && *before) timed("BeforeToFirstFrame", {{before}, tree, quit});
    if (const char* peer = std::getenv("VTX_PEER"); peer && *peer) timed("Peer", {words(peer), "/", {"exit\r"}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
