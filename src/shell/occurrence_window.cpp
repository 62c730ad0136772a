#include "shell/occurrence_window.h"

#include <vector>

#include "platform/screen.h"
#include "shell/command_context.h"
#include "shell/help_topics.h"
#include "shell/list_window.h"

namespace vtx {

namespace {

constexpr std::uint8_t kBodyAttr = 0x14;
constexpr std::uint8_t kOtherAttr = 0x15;
constexpr std::uint8_t kOtherChosenAttr = 0x16;
constexpr std::uint8_t kCurrentAttr = 0x35;
constexpr std::uint8_t kCurrentChosenAttr = 0x36;

// One cell per column of the printed body: a symbol (0xFF and its byte)
// becomes one cell in the symbol font. starts[k] is the first cell (from
// 0) of occurrence k, its byte column moved left by the symbols before it.
struct BodyCells {
    std::vector<Cell> cells;
    std::vector<int> starts;
};

BodyCells cellsOf(const OccurrenceChoice& choice) {
    BodyCells b;
    std::vector<int> cellOfByte;
    const std::string_view text = choice.printedBody;
    for (std::size_t i = 0; i < text.size(); ++i) {
        cellOfByte.push_back(int(b.cells.size()));
        std::uint8_t c = std::uint8_t(text[i]);
        if (c == 0xFF && i + 1 < text.size()) {
            cellOfByte.push_back(int(b.cells.size()));
            b.cells.push_back({std::uint8_t(text[++i]), std::uint8_t(kBodyAttr | kSymbolFontBit)});
        } else {
            b.cells.push_back({c, kBodyAttr});
        }
    }
    // The printed body ends in a blank; the occurrences stand before it.
    while (!b.cells.empty() && b.cells.back().ch == ' ' && !(b.cells.back().attr & kSymbolFontBit)) b.cells.pop_back();
    for (int column : choice.columns) {
        std::size_t byte = std::size_t(std::max(column, 1) - 1);
        b.starts.push_back(byte < cellOfByte.size() ? cellOfByte[byte] : int(b.cells.size()));
    }
    return b;
}

void colour(BodyCells& b, int k, int width, std::uint8_t attr) {
    for (int c = b.starts[std::size_t(k)]; c < b.starts[std::size_t(k)] + width && c < int(b.cells.size()); ++c) {
        Cell& cell = b.cells[std::size_t(c)];
        cell.attr = std::uint8_t(attr | (cell.attr & kSymbolFontBit));
    }
}

}  // namespace

bool OccurrenceWindow::chooseOccurrences(const OccurrenceChoice& choice, OccurrenceFlags& flags) {
    const int count = int(std::min<std::size_t>(choice.columns.size(), kOccurrenceFlags));
    if (count == 0) return true;
    BodyCells body = cellsOf(choice);
    const int width = std::max(choice.width, 1);
    for (int k = 1; k < count; ++k) colour(body, k, width, kOtherAttr);

    Screen& screen = c_.kit.screen();
    const Region panel = c_.window.panel();
    const int row = panel.top + 1;
    const int left = panel.left;
    const int visible = panel.width();
    int current = 0;
    int scroll = 0;  // the first cell shown
    c_.state.helpTopic = topic::Substitution;
    const Region saved = screen.window();
    screen.setWindow(screen.full());
    SavedRect under = screen.save({left, row, left + visible - 1, row});

    auto inView = [&] {
        const int start = body.starts[std::size_t(current)];
        if (start < scroll) scroll = start;
        if (start + width > scroll + visible) scroll = start + width - visible;
        scroll = std::max(scroll, 0);
    };
    bool accepted = false;
    for (bool open = true; open;) {
        colour(body, current, width, flags[std::size_t(current)] ? kCurrentChosenAttr : kCurrentAttr);
        std::vector<Cell> shown(std::size_t(visible), Cell{' ', kBodyAttr});
        for (int c = 0; c < visible && scroll + c < int(body.cells.size()); ++c)
            shown[std::size_t(c)] = body.cells[std::size_t(scroll + c)];
        screen.writeCells(row, left, shown);
        int hotKey = 0;
        auto restColour = [&] { colour(body, current, width, flags[std::size_t(current)] ? kOtherChosenAttr : kOtherAttr); };
        switch (listCommandOf(c_.kit.console.readKey(), hotKey)) {
            case command::Left:
                if (current > 0) {
                    restColour();
                    --current;
                    inView();
                } else if (scroll > 0) {
                    --scroll;
                }
                break;
            case command::Right:
                if (current + 1 < count) {
                    restColour();
                    ++current;
                    inView();
                } else if (scroll + visible < int(body.cells.size())) {
                    ++scroll;
                }
                break;
            case command::Space:
                flags[std::size_t(current)] = !flags[std::size_t(current)];
                break;
            case command::Escape: open = false; break;
            case command::Return:
                accepted = true;
                open = false;
                break;
            case command::Help:
                if (c_.window.context().help) c_.window.context().help();
                break;
            default: break;
        }
    }
    screen.restore(under);
    screen.setWindow(saved);
    return accepted;
}

}  // namespace vtx
