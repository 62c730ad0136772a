#include "platform/terminal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "platform/keys_decoder.h"
#include "platform/terminal_restore.h"
#include "platform/terminal_type.h"
#include "text/catalogue.h"
#include "text/cp866.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace vtx {

namespace {

// Buttons and drags are reported, in the SGR form, which has no limit on
// the coordinates; every motion only while the pointer is drawn, so that it
// can follow the mouse.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
constexpr std::string_view kMotionOn = "\x1b[?1003h";
constexpr std::string_view kMotionOff = "\x1b[?1003l";
// xterm sends Alt+key as 8-bit Meta unless told to send Esc and the key.
constexpr std::string_view kMetaEscOn = "\x1b[?1036h";
constexpr std::string_view kMetaEscOff = "\x1b[?1036l";

// The smallest screen the program can show.
constexpr int kFewestRows = 24;

// The DOS mouse driver's text pointer: the cell's colours turned over.
constexpr std::uint8_t kPointerMask = 0x77;

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(std::size_t(n));
    }
}

bool capability(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

// A terminfo string without its padding ("$<5>"), for writing it raw.
std::string withoutPadding(const char* s) {
    std::string out;
    if (!capability(s)) return out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

bool utf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

bool ensureUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (utf8Locale()) return true;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) && utf8Locale()) return true;
    }
    return false;
}

std::wstring wide(std::string_view utf8) {
    std::wstring out;
    while (!utf8.empty()) {
        Utf8Char c = decodeUtf8(utf8);
        utf8.remove_prefix(c.length);
        out += wchar_t(c.value);
    }
    return out;
}

// "xterm-256color" with COLORTERM=truecolor: "xterm-direct".
std::string directColourVariant(const std::string& term) {
    const char* colourTerm = std::getenv("COLORTERM");
    if (!colourTerm || (std::strcmp(colourTerm, "truecolor") != 0 && std::strcmp(colourTerm, "24bit") != 0)) return {};
    if (term.ends_with("-direct")) return {};
    std::string base = term;
    for (std::string_view suffix : {"-256color", "-88color", "-16color", "-color"}) {
        if (base.ends_with(suffix)) {
            base.resize(base.size() - suffix.size());
            break;
        }
    }
    return base + "-direct";
}

}  // namespace

struct TerminalBackend::State {
    SCREEN* sp = nullptr;
    FILE* out = nullptr;
    FILE* in = nullptr;
    int inputFd = 0;
    int outputFd = 1;
    bool ownProcess = true;
    bool active = false;
    bool inputEnded = false;

    ColourMode mode = ColourMode::Monochrome;
    bool bell = false;
    bool mouse = false;
    bool motionTracked = false;
    bool metaMode = false;
    int rows = 0;
    int columns = 0;

    KeyDecoder decoder;
    SymbolFont font;
    // The language of the locale: the terminal speaks before the program
    // has read its configuration. Made when first needed, off the start.
    // The too-small notice's texts, made the first time it is shown, in
    // the language the program chose, else the locale's.
    std::optional<Language> language;
    std::optional<Catalogue> texts;

    // What the program last presented, and what of it ncurses holds.
    Screen desired;
    PointerView pointer;
    bool havePresented = false;
    std::vector<Cell> drawn;
    bool drawnValid = false;
    Palette drawnPalette;
    bool drawnBlinking = true;
    bool showingTooSmall = false;
    int cursorShown = -1;
    // A size change not yet told to the program; an Esc typed while the
    // screen could not be shown (Esc Q then ends the program).
    bool sizeChanged = false;
    bool escWhileTooSmall = false;

    // Colour pairs by (foreground nibble, background nibble), 0 = not yet;
    // beside each, whether an 8-colour terminal shows its foreground bold.
    std::array<int, 256> pairs{};
    std::array<bool, 256> boldPairs{};

    bool tooSmall() const { return columns < Screen::kColumns || rows < desired.rows(); }
    // ncurses works on its current terminal: this one, before any call.
    void select() const { set_term(sp); }
    int pairFor(int fg, int bg);
    attr_t attributesFor(std::uint8_t attr, int& pair);
    void putCell(int row, int column, Cell cell);
    void showTooSmall();
    void draw();
    void takeSize(int newRows, int newColumns);
    void querySize();
    void redrawAll();
    void trackMotion(bool on);
    bool quitKey(Key key);
    void writeMode(std::string_view bytes) const { writeAll(outputFd, bytes); }
};

int TerminalBackend::State::pairFor(int fg, int bg) {
    int& pair = pairs[std::size_t(fg | (bg << 4))];
    if (pair != 0) return pair;
    ShownColours shown = shownColours(desired.palette(), fg, bg, mode, TerminalPalette::Xterm, desired.textPairs());
    int f = shown.foreground;
    int b = shown.background;
    if (mode == ColourMode::Indexed8) f &= 7;
    boldPairs[std::size_t(fg | (bg << 4))] = shown.bold;
    pair = alloc_pair(f, b);
    if (pair < 0) pair = 0;
    return pair;
}

attr_t TerminalBackend::State::attributesFor(std::uint8_t attr, int& pair) {
    int fg = attr & 0x0F;
    int bg = attr >> 4;
    attr_t extra = A_NORMAL;
    if (desired.blinking() && (bg & 8)) {
        bg &= 7;
        extra |= A_BLINK;
    }
    pair = 0;
    if (mode == ColourMode::Monochrome) {
        if (luminance(desired.palette().colour(bg)) > luminance(desired.palette().colour(fg))) extra |= A_REVERSE;
        return extra;
    }
    pair = pairFor(fg, bg);
    if (boldPairs[std::size_t(fg | (bg << 4))]) extra |= A_BOLD;
    return extra;
}

void TerminalBackend::State::putCell(int row, int column, Cell cell) {
    char32_t glyph = cell.attr & kSymbolFontBit ? font.glyph(cell.ch) : plainGlyph(cell.ch);
    wchar_t text[2] = {wchar_t(glyph), 0};
    int pair = 0;
    attr_t attrs = attributesFor(cell.attr, pair);
    cchar_t cc;
    setcchar(&cc, text, attrs, short(pair), &pair);
    mvwadd_wch(stdscr, row - 1, column - 1, &cc);
}

void TerminalBackend::State::showTooSmall() {
    char message[128];
    std::snprintf(message, sizeof message, "Увеличьте окно терминала до %dx%d (сейчас %dx%d)", Screen::kColumns,
                  desired.rows(), columns, rows);
    werase(stdscr);
    if (!texts) texts.emplace(language ? *language : chooseLanguage(languageSourcesFromEnvironment({})));
    int row = 0;
    for (const char* line : {static_cast<const char*>(message), "Выход: Ctrl+C или Esc Q"}) {
        std::wstring text = wide(cp866ToUtf8((*texts)(utf8ToCp866(line))));
        if (int(text.size()) > columns) text.resize(std::size_t(std::max(columns, 0)));
        if (row < rows) mvwaddnwstr(stdscr, row++, 0, text.c_str(), int(text.size()));
    }
    curs_set(0);
    cursorShown = 0;
    showingTooSmall = true;
    drawnValid = false;
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalBackend::State::draw() {
    if (!havePresented) return;
    trackMotion(pointer.visible && !tooSmall());
    if (tooSmall()) return showTooSmall();
    if (showingTooSmall) {
        werase(stdscr);
        showingTooSmall = false;
        drawnValid = false;
    }
    if (!(drawnPalette == desired.palette())) {
        pairs.fill(0);
        drawnPalette = desired.palette();
        drawnValid = false;
    }
    if (drawnBlinking != desired.blinking()) {
        drawnBlinking = desired.blinking();
        drawnValid = false;
    }
    std::size_t count = desired.cells().size();
    if (drawn.size() != count) {
        // Fewer rows than before: the rows left below must not stay.
        werase(stdscr);
        drawn.assign(count, Cell{});
        drawnValid = false;
    }
    for (int row = 1; row <= desired.rows(); ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            std::size_t i = std::size_t((row - 1) * Screen::kColumns + column - 1);
            Cell cell = desired.cells()[i];
            if (pointer.visible && pointer.row == row && pointer.column == column) cell.attr ^= kPointerMask;
            if (drawnValid && drawn[i] == cell) continue;
            drawn[i] = cell;
            putCell(row, column, cell);
        }
    }
    drawnValid = true;
    int cursor = desired.cursorVisible() ? 1 : 0;
    if (cursor != cursorShown) {
        curs_set(cursor);
        cursorShown = cursor;
    }
    if (cursor) {
        wmove(stdscr, std::clamp(desired.cursorRow(), 1, desired.rows()) - 1,
              std::clamp(desired.cursorColumn(), 1, Screen::kColumns) - 1);
    }
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalBackend::State::takeSize(int newRows, int newColumns) {
    if (newRows <= 0 || newColumns <= 0) return;
    if (newRows == rows && newColumns == columns) return;
    rows = newRows;
    columns = newColumns;
    sizeChanged = true;
    resizeterm(rows, columns);
    // The terminal may have reflowed what it showed: everything is sent anew.
    clearok(curscr, TRUE);
    drawnValid = false;
    draw();
}

void TerminalBackend::State::querySize() {
    winsize size{};
    if (ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        takeSize(size.ws_row, size.ws_col);
}

// After a suspend the terminal shows whatever the shell left on it.
void TerminalBackend::State::redrawAll() {
    clearok(curscr, TRUE);
    drawnValid = false;
    if (motionTracked) writeMode(kMotionOn);
    draw();
}

void TerminalBackend::State::trackMotion(bool on) {
    if (!mouse || on == motionTracked) return;
    motionTracked = on;
    writeMode(on ? kMotionOn : kMotionOff);
}

// While the screen cannot be shown, the keys that end the program still do:
// Ctrl+C, and Esc Q as in the menu (typed quickly, Esc Q arrives as Alt+Q).
bool TerminalBackend::State::quitKey(Key key) {
    bool q = !key.extended() && (key.code == 'q' || key.code == 'Q' || key.code == 0xA9 || key.code == 0x89);
    bool quit = key == Key::ch(0x03) || key == *altKey('q') || (escWhileTooSmall && q);
    escWhileTooSmall = key == keys::Esc;
    return quit;
}

namespace {

void restoreHook(void* context) { static_cast<TerminalBackend*>(context)->restore(); }

}  // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::open(const TerminalOptions& options, std::string& error) {
    const char* term = options.term.empty() ? std::getenv("TERM") : options.term.c_str();
    std::string termName = term ? term : "";
    if (options.ownProcess && !isatty(options.outputFd)) {
        error = "the output is not a terminal";
        return nullptr;
    }
    switch (checkTerminalType(term)) {
        case TerminalTypeFit::Usable: break;
        case TerminalTypeFit::Unknown:
            error = termName.empty() ? "TERM is not set" : "unknown terminal type \"" + termName + "\"";
            return nullptr;
        case TerminalTypeFit::NoCursorAddressing:
            error = "the terminal type \"" + termName + "\" cannot place the cursor";
            return nullptr;
    }
    if (!ensureUtf8Locale()) {
        error = "no UTF-8 locale";
        return nullptr;
    }
    auto s = std::make_unique<State>();
    s->inputFd = options.inputFd;
    s->outputFd = options.outputFd;
    s->ownProcess = options.ownProcess;

    termios saved{};
    bool haveTermios = tcgetattr(options.inputFd, &saved) == 0;

    int outCopy = dup(options.outputFd);
    int inCopy = dup(options.inputFd);
    s->out = outCopy >= 0 ? fdopen(outCopy, "w") : nullptr;
    s->in = inCopy >= 0 ? fdopen(inCopy, "r") : nullptr;
    if (!s->out || !s->in) {
        if (s->out) std::fclose(s->out);
        else if (outCopy >= 0) ::close(outCopy);
        if (s->in) std::fclose(s->in);
        else if (inCopy >= 0) ::close(inCopy);
        error = "cannot use the terminal's descriptors";
        return nullptr;
    }
    // Terminals that take RGB say so in COLORTERM, though their usual type
    // does not: the type's direct-colour variant is used where there is one.
    std::string direct = directColourVariant(termName);
    if (!direct.empty() && checkTerminalType(direct.c_str()) == TerminalTypeFit::Usable) termName = direct;
    s->decoder.setEscTimeout(KeyDecoder::escTimeoutFrom(std::getenv("ESCDELAY")));
    if (options.ownProcess) TerminalRestorer::noteSignalActions();
    s->sp = newterm(termName.c_str(), s->out, s->in);
    if (!s->sp) {
        std::fclose(s->out);
        std::fclose(s->in);
        error = "unknown terminal type \"" + termName + "\"";
        return nullptr;
    }
    s->active = true;
    // Until the screen has once been left and taken back, curses writes to
    // the terminal at every cursor movement (some fifty writes a frame),
    // after that once per update. Nothing is drawn yet, so leaving now only
    // leaves and enters the alternate screen once more; taken back before
    // colours are started, the terminal's palette is left alone.
    endwin();
    doupdate();
    raw();
    noecho();
    nonl();
    typeahead(-1);  // ncurses must not look at the input: we read it ourselves
    leaveok(stdscr, FALSE);

    if (has_colors() && start_color() == OK && COLOR_PAIRS > 1) s->mode = colourModeFor(COLORS);
    s->bell = capability(tigetstr("bel"));
    s->mouse = capability(tigetstr("kmous"));
    s->metaMode = termName.starts_with("xterm");

    s->rows = LINES;
    s->columns = COLS;
    winsize size{};
    if (ioctl(options.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        s->rows = size.ws_row;
        s->columns = size.ws_col;
    } else if (options.rows > 0 && options.columns > 0) {
        s->rows = options.rows;
        s->columns = options.columns;
    }
    if (s->rows != LINES || s->columns != COLS) resizeterm(s->rows, s->columns);

    curs_set(0);
    s->cursorShown = 0;
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
    // Straight to the terminal: ncurses has flushed its own output by now.
    std::string modesOn, modesOff;
    if (s->mouse) {
        modesOn += kMouseOn;
        modesOff += kMouseOff;
    }
    if (s->metaMode) {
        modesOn += kMetaEscOn;
        modesOff += kMetaEscOff;
    }
    writeAll(s->outputFd, modesOn);

    auto backend = std::unique_ptr<TerminalBackend>(new TerminalBackend(std::move(s)));
    if (options.ownProcess) {
        std::string leave = modesOff;
        leave += withoutPadding(tigetstr("sgr0"));
        leave += withoutPadding(tigetstr("cnorm"));
        leave += withoutPadding(tigetstr("rmkx"));
        leave += withoutPadding(tigetstr("rmcup"));
        std::string enter = withoutPadding(tigetstr("smcup")) + modesOn;
        TerminalModes modes;
        modes.outputFd = options.outputFd;
        modes.lineFd = haveTermios ? options.inputFd : -1;
        modes.user = saved;
        if (haveTermios) tcgetattr(options.inputFd, &modes.program);
        modes.leave = leave;
        modes.enter = enter;
        TerminalRestorer::install(modes, restoreHook, backend.get());
    }
    return backend;
}

TerminalBackend::TerminalBackend(std::unique_ptr<State> state) : s_(std::move(state)) {}

TerminalBackend::~TerminalBackend() { restore(); }

void TerminalBackend::setLanguage(Language language) {
    if (s_->language == language) return;
    s_->language = language;
    s_->texts.reset();
    if (s_->showingTooSmall) s_->showTooSmall();
}

void TerminalBackend::restore() {
    if (!s_->active) return;
    s_->select();
    s_->active = false;
    if (s_->ownProcess) TerminalRestorer::uninstall();
    if (s_->mouse) writeAll(s_->outputFd, kMouseOff);
    if (s_->metaMode) writeAll(s_->outputFd, kMetaEscOff);
    curs_set(1);
    endwin();
    delscreen(s_->sp);
    s_->sp = nullptr;
    std::fclose(s_->out);
    std::fclose(s_->in);
}

ColourMode TerminalBackend::colourMode() const { return s_->mode; }
int TerminalBackend::columnsAvailable() const { return s_->columns; }
int TerminalBackend::rowsAvailable() const { return s_->rows; }
bool TerminalBackend::mousePresent() const { return s_->mouse; }
bool TerminalBackend::tooSmall() const { return s_->tooSmall(); }

void TerminalBackend::resize(int rows, int columns) {
    if (!s_->active) return;
    s_->select();
    s_->takeSize(rows, columns);
}

void TerminalBackend::setSymbolFont(const SymbolFont& font) {
    s_->font = font;
    s_->decoder.setSymbolFont(font);
    s_->drawnValid = false;
}

void TerminalBackend::present(const Screen& screen, const PointerView& pointer) {
    if (!s_->active) return;
    s_->select();
    s_->desired = screen;
    s_->pointer = pointer;
    s_->havePresented = true;
    s_->draw();
}

void TerminalBackend::tone(const Tone&) {
    if (!s_->active || !s_->bell) return;
    s_->select();
    beep();
}

InputEvent TerminalBackend::readEvent(int timeoutMs) {
    State& s = *s_;
    if (!s.active || s.inputEnded) return {};
    std::int64_t end = nowMs() + (timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        if (s.sizeChanged) {
            s.sizeChanged = false;
            return InputEvent::ofResize();
        }
        while (auto e = s.decoder.next()) {
            if (s.tooSmall()) {
                if (e->kind == InputEvent::Kind::Key && s.quitKey(e->key)) return InputEvent::ofQuit();
                continue;
            }
            s.escWhileTooSmall = false;
            if (e->kind == InputEvent::Kind::Mouse) {
                MouseReport& m = e->mouse;
                bool onScreen = m.column >= 1 && m.column <= Screen::kColumns && m.row >= 1 && m.row <= s.desired.rows();
                if (!onScreen) continue;
            }
            return *e;
        }
        std::int64_t now = nowMs();
        int wait = timeoutMs < 0 ? -1 : int(std::max<std::int64_t>(end - now, 0));
        if (auto deadline = s.decoder.deadline()) {
            int untilDeadline = int(std::max<std::int64_t>(*deadline - now, 0));
            wait = wait < 0 ? untilDeadline : std::min(wait, untilDeadline);
        }
        pollfd fds[2] = {{s.inputFd, POLLIN, 0}, {TerminalRestorer::wakeFd(), POLLIN, 0}};
        int n = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, wait);
        if (n < 0 && errno != EINTR) {
            s.inputEnded = true;
        }
        if (n > 0 && fds[1].fd >= 0 && (fds[1].revents & POLLIN)) {
            bool redraw = false;
            char drain[64];
            for (ssize_t got; (got = ::read(fds[1].fd, drain, sizeof drain)) > 0;)
                redraw = redraw || std::memchr(drain, TerminalRestorer::kRedraw, std::size_t(got)) != nullptr;
            s.select();
            s.querySize();
            if (redraw) s.redrawAll();
            if (s.sizeChanged) continue;
        }
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char bytes[512];
            ssize_t got = ::read(s.inputFd, bytes, sizeof bytes);
            if (got > 0) {
                s.decoder.feed(std::string_view(bytes, std::size_t(got)), nowMs());
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                s.inputEnded = true;
            }
        }
        if (s.inputEnded) {
            // The terminal is gone: nobody is left to answer the program.
            if (s.ownProcess) {
                restore();
                std::exit(0);
            }
            return {};
        }
        s.decoder.advance(nowMs());
        if (s.decoder.hasEvent()) continue;
        if (timeoutMs >= 0 && nowMs() >= end) return {};
    }
}

}  // namespace vtx
