// A small program for the end-to-end test of the screen on a terminal.
//
//   e2e_screen_demo ask <result file>
//     draws a status line and a formula with special symbols, asks
//     "Продолжить работу ?", then reads keys through the symbol keyboard
//     until Enter or Esc and writes "answer=<yes|no> typed=<bytes in hex>"
//     to the result file and the standard output;
//   e2e_screen_demo fatal <result file>
//     draws the same screen and, at the first key, ends on the fatal path.
//
// Either way it writes its process id to "<result file>.pid" first, so the
// test can send it signals.
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "formula/signs.h"
#include "platform/terminal.h"
#include "text/cp866.h"
#include "tui/message_box.h"
#include "tui/symbol_keys.h"
#include "tui/text_writer.h"

using namespace vtx;

namespace {

void drawBackground(Screen& s) {
    s.palette() = Palette::fontPalette();
    s.setBlinking(false);
    s.showCursor(false);
    s.fill(1, 1, Screen::kColumns * s.rows(), ' ', 0x40);
    WriteText(s, " Alt H - Help ", 1, 3, 0x47, 0x47, kTextWidth);
    WriteText(s, utf8ToInternal("Формула: \x01∀x P(x) ⊢ P(a)\x02 - проверка"), 3, 3, 0x40, 0x42, kTextWidth);
}

std::string hex(const std::string& bytes) {
    std::string out;
    char two[4];
    for (char c : bytes) {
        std::snprintf(two, sizeof two, "%s%02x", out.empty() ? "" : " ", unsigned(std::uint8_t(c)));
        out += two;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "ask" && std::string(argv[1]) != "fatal")) {
        std::fprintf(stderr, "usage: %s ask|fatal <result file>\n", argv[0]);
        return 2;
    }
    std::string mode = argv[1];
    std::string resultPath = argv[2];
    std::ofstream(resultPath + ".pid") << getpid() << "\n";

    std::string error;
    std::unique_ptr<TerminalBackend> terminal = TerminalBackend::open(TerminalOptions{}, error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Console console(*terminal);
    SymbolFont font;
    for (int code = SymbolFont::kFirstTypedCode; code <= SymbolFont::kLastTypedCode; ++code)
        font.setSign(std::uint8_t(code), symbolSign(std::uint8_t(code)));
    console.setSymbolFont(font);
    drawBackground(console.screen());
    console.mouse().show();
    Kit kit(console);

    if (mode == "fatal") {
        console.readKey();
        FatalError(console, "Font file not found");
    }

    bool yes = Ask(kit, "Продолжить работу ?"_cp866);
    SymbolKeySource source(console);
    source.forceLegend();
    std::string typed;
    for (;;) {
        Key key = source.next();
        if (key == keys::Enter || key == keys::Esc) break;
        if (!key.extended()) typed += char(key.code);
    }
    terminal->restore();

    std::string result = std::string("answer=") + (yes ? "yes" : "no") + " typed=" + hex(typed) + "\n";
    std::ofstream(resultPath) << result;
    std::fputs(result.c_str(), stdout);
    return 0;
}
