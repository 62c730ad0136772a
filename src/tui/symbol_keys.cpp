#include "tui/symbol_keys.h"

#include "tui/text_writer.h"

namespace vtx {

int symbolKeyboardRow(const std::optional<ShiftState>& shift) {
    if (!shift) return 0;
    if (shift->leftShift || shift->rightShift) return 1;
    if (shift->leftCtrl) return 2;
    if (shift->leftAlt) return 3;
    if (shift->ctrl) return 2;
    if (shift->alt) return 3;
    return 0;
}

std::uint8_t symbolKeyCode(const FunctionKey& key) {
    return std::uint8_t(0x80 + 12 * int(key.row) + key.number - 1);
}

std::string symbolLegend(int row) {
    std::string legend;
    for (int number = 1; number <= 12; ++number) {
        legend += "  F" + std::to_string(number) + " ";
        legend += '\xFF';
        legend += char(symbolKeyCode({FunctionRow(row), number}));
    }
    legend += ' ';
    return legend;
}

void SymbolKeySource::showLegend(int row) {
    Screen& screen = console_.screen();
    WriteText(screen, symbolLegend(row), screen.rows(), kLegendColumn, kLegendAttr, kLegendAttr, kLegendWidth);
    shownRow_ = row;
}

Key SymbolKeySource::next() {
    if (pending_) {
        Key code = Key::ch(*pending_);
        pending_.reset();
        return code;
    }
    while (!console_.keyWaiting()) {
        std::optional<ShiftState> shift = console_.shiftState();
        int row = symbolKeyboardRow(shift);
        if (row != shownRow_) showLegend(row);
        if (!shift) {
            // Nothing will change the legend: wait for the key itself.
            console_.waitForInput(-1);
            break;
        }
        console_.waitForInput(kShiftPollMs);
    }
    Key key = console_.readKey();
    if (auto fn = functionKeyOf(key)) {
        pending_ = symbolKeyCode(*fn);
        return Key::ch(0xFF);
    }
    return key;
}

}  // namespace vtx
