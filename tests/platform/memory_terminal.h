// The terminal backend's tests: an in-memory terminal (its screen a memory
// file, its keyboard a pipe) and the terminal types these machines do not
// carry, compiled for the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/terminal.h"
#include "text/cp866.h"

namespace vtx {

// Terminal types these machines do not carry, compiled for the tests.
inline constexpr const char* kTestTerminfo = R"(vtx-direct|test terminal with direct colour,
	colors#0x1000000, pairs#0x10000, RGB,
	setaf=\E[38;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm,
	setab=\E[48;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm,
	use=xterm-256color,
vtx-16|test terminal with 16 colours,
	colors#16, pairs#256,
	setaf=\E[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m,
	setab=\E[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m,
	use=xterm,
vtx-quiet|test terminal without a bell,
	bel@, use=xterm-256color,
vtx-256color|test terminal with 256 colours and a direct-colour variant,
	use=xterm-256color,
vtx-8|test terminal with 8 colours and no direct-colour variant,
	use=xterm,
vtx-nocup|test terminal that cannot place the cursor,
	cup@, use=xterm,
)";

// Compiles the test terminal types once per test program into a folder of
// its own, points ncurses at it, and removes the folder when the program
// ends.
inline void useTestTerminfo() {
    struct Folder {
        std::string path;
        ~Folder() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    };
    static Folder folder;
    static const bool ready = [] {
        std::string pattern = testing::TempDir() + "vtx-terminfo-XXXXXX";
        if (!mkdtemp(pattern.data())) return false;
        folder.path = pattern;
        std::string source = folder.path + "/test.ti";
        FILE* f = std::fopen(source.c_str(), "w");
        if (!f) return false;
        std::fputs(kTestTerminfo, f);
        std::fclose(f);
        std::string command = "tic -x -o '" + folder.path + "' '" + source + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) return false;
        setenv("TERMINFO", folder.path.c_str(), 1);
        return true;
    }();
    ASSERT_TRUE(ready) << "tic could not compile the test terminal types";
}

// A terminal whose screen is a memory file and whose keyboard is a pipe.
class MemoryTerminal {
public:
    explicit MemoryTerminal(const std::string& term, int rows = 25, int columns = 80) {
        out_ = memfd_create("vtx-terminal", MFD_CLOEXEC);
        if (pipe(input_) != 0) input_[0] = input_[1] = -1;
        TerminalOptions options;
        options.inputFd = input_[0];
        options.outputFd = out_;
        options.term = term;
        options.rows = rows;
        options.columns = columns;
        options.ownProcess = false;
        backend_ = TerminalBackend::open(options, error_);
    }
    ~MemoryTerminal() {
        backend_.reset();
        for (int fd : {out_, input_[0], input_[1]})
            if (fd >= 0) ::close(fd);
    }

    TerminalBackend* operator->() { return backend_.get(); }
    explicit operator bool() const { return backend_ != nullptr; }
    const std::string& error() const { return error_; }

    // What was sent since the last call.
    std::string take() {
        std::string bytes;
        char buffer[4096];
        for (;;) {
            ssize_t n = pread(out_, buffer, sizeof buffer, offset_);
            if (n <= 0) break;
            bytes.append(buffer, std::size_t(n));
            offset_ += n;
        }
        return bytes;
    }
    void type(std::string_view bytes) { ASSERT_EQ(write(input_[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    void closeKeyboard() {
        ::close(input_[1]);
        input_[1] = -1;
    }

private:
    int out_ = -1;
    int input_[2] = {-1, -1};
    off_t offset_ = 0;
    std::string error_;
    std::unique_ptr<TerminalBackend> backend_;
};

inline Screen screenWithGreeting(int rows = 25) {
    Screen s(rows);
    s.palette() = Palette::fontPalette();
    s.setBlinking(false);
    s.showCursor(false);
    s.writeBytes(3, 5, "Привет"_cp866, 0x62);
    return s;
}

inline bool contains(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

}  // namespace vtx
