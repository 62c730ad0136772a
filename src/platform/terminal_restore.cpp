#include "platform/terminal_restore.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vtx {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kMaxResetBytes = 512;

// Read by the signal handlers, so kept plain: fixed arrays, no allocation.
struct Registration {
    volatile sig_atomic_t active = 0;
    int fd = -1;
    int lineFd = -1;
    bool haveTermios = false;
    termios saved{};
    char reset[kMaxResetBytes]{};
    std::size_t resetLength = 0;
    TerminalRestorer::RestoreHook hook = nullptr;
    void* context = nullptr;
    int resizePipe[2] = {-1, -1};
    struct sigaction previous[3]{};
    struct sigaction previousWinch {};
    bool atexitRegistered = false;
};

Registration registration;

void writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= std::size_t(n);
    }
}

void onFatalSignal(int signal) {
    if (registration.active) {
        registration.active = 0;
        writeAll(registration.fd, registration.reset, registration.resetLength);
        if (registration.haveTermios) tcsetattr(registration.lineFd, TCSANOW, &registration.saved);
    }
    // The handler was installed to reset itself: the signal now ends the
    // program as it would have.
    raise(signal);
}

void onResize(int) {
    int saved = errno;
    char byte = 1;
    if (registration.resizePipe[1] >= 0) (void)!::write(registration.resizePipe[1], &byte, 1);
    errno = saved;
}

void atExit() {
    if (registration.active && registration.hook) registration.hook(registration.context);
}

}  // namespace

bool TerminalRestorer::install(int outputFd, int lineFd, const termios* saved, std::string_view resetBytes,
                               RestoreHook hook, void* context) {
    if (registration.active) return false;
    registration.fd = outputFd;
    registration.lineFd = lineFd;
    registration.haveTermios = saved != nullptr;
    if (saved) registration.saved = *saved;
    registration.resetLength = std::min(resetBytes.size(), kMaxResetBytes);
    std::memcpy(registration.reset, resetBytes.data(), registration.resetLength);
    registration.hook = hook;
    registration.context = context;
    if (pipe2(registration.resizePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        registration.resizePipe[0] = registration.resizePipe[1] = -1;
    }

    struct sigaction fatal {};
    fatal.sa_handler = onFatalSignal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < 3; ++i) sigaction(kSignals[i], &fatal, &registration.previous[i]);

    struct sigaction winch {};
    winch.sa_handler = onResize;
    sigemptyset(&winch.sa_mask);
    winch.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &winch, &registration.previousWinch);

    if (!registration.atexitRegistered) registration.atexitRegistered = std::atexit(atExit) == 0;
    registration.active = 1;
    return true;
}

void TerminalRestorer::uninstall() {
    if (!registration.active && registration.resizePipe[0] < 0) return;
    registration.active = 0;
    for (std::size_t i = 0; i < 3; ++i) sigaction(kSignals[i], &registration.previous[i], nullptr);
    sigaction(SIGWINCH, &registration.previousWinch, nullptr);
    for (int& end : registration.resizePipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
    registration.hook = nullptr;
    registration.context = nullptr;
}

int TerminalRestorer::resizeFd() { return registration.active ? registration.resizePipe[0] : -1; }

}  // namespace vtx
