#include "tui/message_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "text/cp866.h"
#include "tui/menu.h"
#include "tui/text_writer.h"

namespace vtx {

namespace {

// The widest text a box can hold on an 80-column screen: it then takes
// columns 1 to 80.
constexpr int kMaxTextWidth = Screen::kColumns - 4;

int hotKeyPosition(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? 0 : int(first) + 1;
}

}  // namespace

int MessageBox(Kit& kit, const MessageBoxInput& shown) {
    Screen& screen = kit.screen();
    MessageBoxInput input;
    for (const std::string& line : shown.lines) input.lines.push_back(kit.texts(line));
    input.buttons = shown.buttons;
    input.title = kit.texts(shown.title);
    std::size_t lineCount = std::min(input.lines.size(), MessageBoxInput::kMaxLines);
    std::size_t buttonCount = std::min(input.buttons.size(), MessageBoxInput::kMaxButtons);

    // 1. Width and height.
    int m = 1;
    for (std::size_t i = 0; i < lineCount; ++i) m = std::max(m, DisplayWidth(input.lines[i]));
    int b = 0;
    for (std::size_t i = 0; i < buttonCount; ++i) b += int(input.buttons[i].size()) + 1;
    if (m < b) m = b;
    m = std::min(m, kMaxTextWidth);
    int w = m + 3;
    int h = int(lineCount) + 4;

    // 2. The box, centred.
    int x1 = (screen.columns() - w) / 2 + 1;
    int y1 = ((screen.rows() - 1) - h) / 2 + 1;
    int x2 = x1 + w;
    int y2 = y1 + h;
    WindowOptions options{{x1, y1, x2, y2}, kit.frame, kMessageBoxAttr, kMessageFrameAttr, kMessageTitleAttr,
                    input.title.substr(0, MessageBoxInput::kMaxTitle)};
    if (!kit.windows.open(options)) return 0;

    // 3. The lines, centred, with a blank row above and below.
    for (std::size_t i = 0; i < lineCount; ++i) {
        int length = std::min(DisplayWidth(input.lines[i]), m);
        WriteText(screen, input.lines[i], y1 + 1 + int(i) + 1, x1 + (w + 1 - length) / 2, kMessageBoxAttr,
                  kMessageBoxAttr, length);
    }

    // 4. The buttons: a one-row menu on the last row inside the frame.
    MenuColours colours{kMessageFrameAttr, kMessageTitleAttr, kButtonAttr,        kSelectedButtonAttr,
                        kButtonAttr,       kSelectedButtonAttr, kButtonAttr};
    MenuBox buttons(x1 + 1 + (w - b) / 2, y2 - 1, MenuOrientation::Horizontal, kNoFrame, colours);
    int position = 1;
    for (std::size_t i = 0; i < buttonCount; ++i) {
        const std::string& text = input.buttons[i];
        // Code 0: a button has no help topic of its own.
        buttons.addItem({text, position, hotKeyPosition(text), 0, true});
        position += int(text.size()) + 1;
    }

    // 5. The choice.
    MenuResult choice = buttons.choose(kit);

    // 6. Away with the buttons and the box.
    buttons.erase(kit);
    kit.windows.close();
    return choice.outcome == MenuResult::Outcome::Chosen ? choice.index + 1 : 0;
}

int Inform(Kit& kit, std::string_view text, std::string_view title) {
    return MessageBox(kit, {{std::string(text)}, {" Ok "}, std::string(title)});
}

bool Ask(Kit& kit, std::string_view text, std::string_view title) {
    return MessageBox(kit, {{std::string(text)}, {" Yes ", " No "}, std::string(title)}) == 1;
}

void ShowAbout(Kit& kit) { MessageBox(kit, {{"VERITRAX", std::string("Версия 2.1R"_cp866)}, {" Ok "}, {}}); }

void FatalError(Console& console, std::string_view text) {
    console.mouse().hide();
    console.backend().restore();
    std::string out = "Fatal Error:" + cp866ToUtf8(text) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::exit(0);
}

}  // namespace vtx
