// The terminal backend's frame building: a full 80x50 screen in which every
// cell changed, a frame with nothing changed, and a frame with one changed
// cell, drawn for xterm-256color into a memory file. The counter
// "bytes_per_frame" is what reached the terminal per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/terminal.h"
#include "text/cp866.h"

using namespace vtx;

namespace {

class MemoryTerminal {
public:
    MemoryTerminal() {
        out_ = memfd_create("vtx-bench-terminal", MFD_CLOEXEC);
        in_ = memfd_create("vtx-bench-keyboard", MFD_CLOEXEC);
        TerminalOptions options;
        options.inputFd = in_;
        options.outputFd = out_;
        options.term = "xterm-256color";
        options.rows = 50;
        options.columns = 80;
        options.ownProcess = false;
        backend = TerminalBackend::open(options, error);
        if (!backend) return;
        // Cells with bit 3 show signs, as the program's symbol font has them.
        SymbolFont font;
        const std::u32string_view signs = U"&∨⊃≡¬∀∃∼□◊⊕⊗∧⩒→↔";
        for (std::size_t i = 0; i < signs.size(); ++i) font.setSign(std::uint8_t(0x80 + i), signs[i]);
        backend->setSymbolFont(font);
    }
    ~MemoryTerminal() {
        backend.reset();
        close(out_);
        close(in_);
    }
    // The bytes sent since the last call; the file starts afresh.
    std::size_t drain() {
        off_t size = lseek(out_, 0, SEEK_END);
        if (ftruncate(out_, 0) != 0) return 0;
        lseek(out_, 0, SEEK_SET);
        return std::size_t(size);
    }

    std::unique_ptr<TerminalBackend> backend;
    std::string error;

private:
    int out_ = -1, in_ = -1;
};

// A busy 50-row screen: rows of text in the derivation window's, the
// panel's and the message box's attributes, Cyrillic, box drawing, marked
// parts and symbols. `variant` shifts every character and attribute, so two
// variants differ in every cell.
Screen busyScreen(int variant) {
    Screen s(50);
    s.palette() = Palette::fontPalette();
    s.setBlinking(false);
    s.showCursor(false);
    const std::string text(" Вывод P(x) ═│ правило Aa Bb Cc 0123456789"_cp866);
    static constexpr std::uint8_t kAttrs[] = {0x40, 0x42, 0x14, 0x12, 0x62, 0x70, 0x4F, 0x17};
    for (int row = 1; row <= 50; ++row) {
        for (int column = 1; column <= 80; ++column) {
            std::size_t i = std::size_t(row * 7 + column + variant);
            std::uint8_t ch = std::uint8_t(text[i % text.size()]);
            if (variant && ch == ' ') ch = '.';
            std::uint8_t attr = kAttrs[std::size_t((row + column / 9 + variant) % 8)];
            s.put(row, column, {ch, attr});
        }
    }
    return s;
}

void fullFrame(benchmark::State& state) {
    MemoryTerminal t;
    if (!t.backend) return state.SkipWithError(t.error.c_str());
    Screen screens[2] = {busyScreen(0), busyScreen(1)};
    t.backend->present(screens[1], {});
    t.drain();
    std::size_t bytes = 0;
    int n = 0;
    for (auto _ : state) {
        t.backend->present(screens[n ^= 1], {});
        bytes += t.drain();
    }
    state.counters["bytes_per_frame"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}

void noChange(benchmark::State& state) {
    MemoryTerminal t;
    if (!t.backend) return state.SkipWithError(t.error.c_str());
    Screen screen = busyScreen(0);
    t.backend->present(screen, {});
    t.drain();
    std::size_t bytes = 0;
    for (auto _ : state) {
        t.backend->present(screen, {});
        bytes += t.drain();
    }
    state.counters["bytes_per_frame"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}

void oneCell(benchmark::State& state) {
    MemoryTerminal t;
    if (!t.backend) return state.SkipWithError(t.error.c_str());
    Screen screen = busyScreen(0);
    t.backend->present(screen, {});
    t.drain();
    std::size_t bytes = 0;
    int n = 0;
    for (auto _ : state) {
        screen.put(30, 40, {std::uint8_t((n ^= 1) ? 0x86 : 0x87), 0x62});
        t.backend->present(screen, {});
        bytes += t.drain();
    }
    state.counters["bytes_per_frame"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(fullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(noChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(oneCell)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
