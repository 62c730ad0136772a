#include "tui/line_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "tui/symbol_text.h"

namespace vtx {

namespace {

enum EditCommand { Start = 1, Finish, Back, Forward, Rubout, Delete, Overwrite, Done, Cancel, Help };

constexpr std::array<KeyBinding, 11> kEditKeys = {{
    {keys::Home, Start},
    {keys::End, Finish},
    {keys::Left, Back},
    {keys::Right, Forward},
    {keys::Backspace, Rubout},
    {keys::Del, Delete},
    {keys::Ins, Overwrite},
    {keys::Enter, Done},
    {keys::Esc, Cancel},
    {kF1Key, Help},
    {kAltHKey, Help},
}};

constexpr std::uint8_t kFirstSymbol = 0x80;
constexpr std::uint8_t kLastSymbol = 0xAF;

bool printable(Key key) { return !key.extended() && key.code >= 0x20 && key.code != 0x7F && key.code != 0xFF; }

bool symbolCode(Key key) { return !key.extended() && key.code >= kFirstSymbol && key.code <= kLastSymbol; }

bool realName(std::string_view name) { return !name.empty() && name != " "; }

class LineEditor {
public:
    LineEditor(Kit& kit, std::string& text, const LineEditOptions& options);
    LineEditResult run();

private:
    Key next() { return reader_.readKey(); }
    int byteLength() const;
    void show();
    bool type(std::string bytes);
    void remove(int at);

    std::string nameTyped() const;
    bool namePrefix(std::string_view name) const;
    std::optional<std::uint8_t> wholeName(std::string_view name) const;
    bool longerName(std::string_view name) const;
    void endName(bool replace);

    Kit& kit_;
    std::string& text_;
    const LineEditOptions& o_;
    std::string prompt_;  // the options' prompt, in the language of the texts
    CommandReader reader_;
    std::vector<std::string> chars_;
    int cursor_ = 0;
    int offset_ = 0;  // the first character shown
    bool inserting_ = true;
    std::optional<int> nameStart_;  // where the "\" of a name being typed is
    int fieldColumn_ = 1;
    int width_ = 1;
};

LineEditor::LineEditor(Kit& kit, std::string& text, const LineEditOptions& options)
    : kit_(kit), text_(text), o_(options), reader_(kit.console), chars_(splitChars(text)) {
    prompt_ = kit.texts(options.prompt);
    reader_.setKeyHook(options.keys);
    // A text longer than its field may be keeps what fits.
    while (!chars_.empty() && byteLength() > options.maxLength) chars_.pop_back();
    cursor_ = int(chars_.size());
    if (options.cursorAt >= 0) {
        int bytes = 0;
        for (int i = 0; i < int(chars_.size()); ++i) {
            bytes += int(chars_[std::size_t(i)].size());
            if (bytes > options.cursorAt) {
                cursor_ = i;
                break;
            }
        }
    }
    fieldColumn_ = std::min(options.column + charCount(prompt_), Screen::kColumns);
    int width = options.fieldWidth > 0 ? options.fieldWidth
                : kit.editFieldWidth > 0 ? kit.editFieldWidth
                                         : std::max(options.maxLength, 0) + 1;
    width_ = std::clamp(width, 1, Screen::kColumns - fieldColumn_ + 1);
}

int LineEditor::byteLength() const {
    int n = 0;
    for (const std::string& c : chars_) n += int(c.size());
    return n;
}

void LineEditor::show() {
    Screen& screen = kit_.screen();
    offset_ = std::min(offset_, cursor_);
    if (cursor_ >= offset_ + width_) offset_ = cursor_ - width_ + 1;
    std::vector<Cell> cells;
    appendCells(cells, prompt_, o_.promptAttr);
    cells.resize(std::size_t(std::max(fieldColumn_ - o_.column, 0)));
    std::string shown;
    for (int i = offset_; i < int(chars_.size()) && i < offset_ + width_; ++i) shown += chars_[std::size_t(i)];
    appendCells(cells, shown, o_.fieldAttr);
    cells.resize(cells.size() + std::size_t(width_) - std::size_t(charCount(shown)), Cell{' ', o_.fieldAttr});
    screen.writeCells(o_.row, std::min(o_.column, fieldColumn_), cells);
    screen.setCursor(o_.row, fieldColumn_ + cursor_ - offset_);
}

bool LineEditor::type(std::string bytes) {
    bool over = !inserting_ && cursor_ < int(chars_.size());
    int freed = over ? int(chars_[std::size_t(cursor_)].size()) : 0;
    if (byteLength() - freed + int(bytes.size()) > o_.maxLength) {
        kit_.console.tone(kBeep);
        return false;
    }
    if (over) {
        chars_[std::size_t(cursor_)] = std::move(bytes);
    } else {
        chars_.insert(chars_.begin() + cursor_, std::move(bytes));
    }
    ++cursor_;
    return true;
}

void LineEditor::remove(int at) {
    if (at >= 0 && at < int(chars_.size())) chars_.erase(chars_.begin() + at);
}

std::string LineEditor::nameTyped() const {
    std::string name;
    for (int i = *nameStart_ + 1; i < cursor_; ++i) name += chars_[std::size_t(i)];
    return name;
}

bool LineEditor::namePrefix(std::string_view name) const {
    for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
        std::string_view n = o_.symbolNames(std::uint8_t(code));
        if (realName(n) && n.starts_with(name)) return true;
    }
    return false;
}

std::optional<std::uint8_t> LineEditor::wholeName(std::string_view name) const {
    for (int code = kFirstSymbol; code <= kLastSymbol; ++code)
        if (realName(name) && o_.symbolNames(std::uint8_t(code)) == name) return std::uint8_t(code);
    return std::nullopt;
}

bool LineEditor::longerName(std::string_view name) const {
    for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
        std::string_view n = o_.symbolNames(std::uint8_t(code));
        if (realName(n) && n.size() > name.size() && n.starts_with(name)) return true;
    }
    return false;
}

void LineEditor::endName(bool replace) {
    if (!nameStart_) return;
    int start = *nameStart_;
    nameStart_.reset();
    if (!replace) return;
    std::optional<std::uint8_t> code = wholeName(nameTyped());
    if (!code) return;
    chars_.erase(chars_.begin() + start, chars_.begin() + cursor_);
    chars_.insert(chars_.begin() + start, std::string{char(kSymbolByte), char(*code)});
    cursor_ = start + 1;
}

LineEditResult LineEditor::run() {
    Screen& screen = kit_.screen();
    bool cursorWasVisible = screen.cursorVisible();
    screen.showCursor(true);
    LineEditResult result;
    for (;;) {
        show();
        Key key = next();
        std::optional<std::string> symbol;
        if (!key.extended() && key.code == kSymbolByte) {
            key = next();
            if (symbolCode(key)) symbol = std::string{char(kSymbolByte), char(key.code)};
        }
        int command = symbol ? kUnboundKey : lookupCommand(kEditKeys, key);
        if (nameStart_ && !symbol && printable(key) && namePrefix(nameTyped() + char(key.code))) {
            if (type(std::string(1, char(key.code)))) {
                std::string name = nameTyped();
                if (wholeName(name) && !longerName(name)) endName(true);
            }
            continue;
        }
        if (!symbol && printable(key) && o_.typedSymbols) {
            if (auto code = o_.typedSymbols(std::uint8_t(key.code)))
                symbol = std::string{char(kSymbolByte), char(*code)};
        }
        bool leavesName = command == Start || command == Finish || command == Back || command == Forward ||
                          command == Rubout || command == Delete;
        endName(!leavesName);
        switch (command) {
            case Start: cursor_ = 0; break;
            case Finish: cursor_ = int(chars_.size()); break;
            case Back: cursor_ = std::max(cursor_ - 1, 0); break;
            case Forward: cursor_ = std::min(cursor_ + 1, int(chars_.size())); break;
            case Rubout:
                if (cursor_ > 0) remove(--cursor_);
                break;
            case Delete: remove(cursor_); break;
            case Overwrite: inserting_ = !inserting_; break;
            case Done:
            case Cancel: result = {command == Cancel, key}; break;
            case Help:
                if (kit_.help) kit_.help(kHelpFromLineEditor, o_.helpTopic);
                break;
            default:
                if (symbol) {
                    type(*symbol);
                } else if (printable(key) && type(std::string(1, char(key.code))) && key.code == '\\' &&
                           o_.symbolNames) {
                    nameStart_ = cursor_ - 1;
                }
                break;
        }
        if (command == Done || command == Cancel) break;
    }
    show();
    text_.clear();
    for (const std::string& c : chars_) text_ += c;
    screen.showCursor(cursorWasVisible);
    return result;
}

}  // namespace

LineEditResult editLine(Kit& kit, std::string& text, const LineEditOptions& options) {
    return LineEditor(kit, text, options).run();
}

}  // namespace vtx
