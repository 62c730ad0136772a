#include "tools/nine_pin_printer.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "text/cp866.h"

namespace vtx {

namespace {

// Font column c of 8 goes to dot column round(c * 10 / 7) of 11.
constexpr std::array<int, 8> kSpread = {0, 1, 3, 4, 6, 7, 9, 10};

class Printer {
public:
    explicit Printer(const CharacterSet& rom) : rom_(rom) { pages_.emplace_back(); }

    void run(std::string_view job) {
        job_ = job;
        while (at_ < job_.size()) {
            auto byte = std::uint8_t(job_[at_++]);
            if (byte == 0x1B) escape();
            else if (!control(byte) && printable(byte)) print(byte);
        }
    }
    std::vector<PrintedPage> pages() && { return std::move(pages_); }

private:
    bool printable(std::uint8_t byte) const {
        if (byte >= 0x80 && byte < 0xA0) return upperControlsPrintable_;
        return byte >= 0x20 && byte != 0x7F;
    }

    // Returns whether the byte was a control code (handled or ignored).
    bool control(std::uint8_t byte) {
        switch (byte) {
            case '\r': column_ = 0; return true;
            case '\n': lineFeed(lineRows_); return true;
            case '\f': formFeed(); return true;
            case '\t': column_ = (column_ / (8 * paper::kCellColumns) + 1) * 8 * paper::kCellColumns; return true;
            case '\b': column_ = column_ >= paper::kCellColumns ? column_ - paper::kCellColumns : 0; return true;
            default: return byte < 0x20 || byte == 0x7F;
        }
    }

    void print(std::uint8_t byte) {
        if (column_ + paper::kCellColumns > paper::kCharactersPerLine * paper::kCellColumns) {
            column_ = 0;
            lineFeed(lineRows_);
        }
        const DotGlyph& glyph = (userSet_ ? user_ : rom_)[byte];
        const int top = glyph.lowerNeedles ? 1 : 0;
        for (int c = 0; c < 11; ++c)
            for (int needle = 0; needle < 8; ++needle)
                if ((glyph.columns[std::size_t(c)] >> (7 - needle)) & 1)
                    pages_.back().dots.push_back({column_ + c, row_ + top + needle});
        column_ += paper::kCellColumns;
    }

    void lineFeed(int rows) {
        row_ += rows;
        if (row_ + 9 > paper::kPrintableRows) formFeed();
    }
    void formFeed() {
        pages_.emplace_back();
        row_ = 0;
        column_ = 0;
    }

    int next() { return at_ < job_.size() ? std::uint8_t(job_[at_++]) : -1; }
    void skip(std::size_t n) { at_ = std::min(job_.size(), at_ + n); }

    void escape() {
        const int command = next();
        switch (command) {
            case '@':
                userSet_ = false;
                upperControlsPrintable_ = false;
                lineRows_ = paper::kDefaultLineRows;
                break;
            case '6': upperControlsPrintable_ = true; break;
            case '7': upperControlsPrintable_ = false; break;
            case '0': lineRows_ = 9; break;
            case '1': lineRows_ = 7; break;
            case '2': lineRows_ = paper::kDefaultLineRows; break;
            case '3': lineRows_ = std::max(0, next()) / 3; break;
            case 'A': lineRows_ = std::max(0, next()); break;
            case 'J': lineFeed(std::max(0, next()) / 3); break;
            case ':': skip(3); user_ = rom_; break;
            case '%': userSet_ = (next() & 1) == 1; skip(1); break;
            case '&': defineCharacters(); break;
            case 'C': if (next() == 0) skip(1); break;
            case '*': {
                skip(1);
                const int low = std::max(0, next()), high = std::max(0, next());
                skip(std::size_t(low + 256 * high));
                break;
            }
            case 'K': case 'L': case 'Y': case 'Z': {
                const int low = std::max(0, next()), high = std::max(0, next());
                skip(std::size_t(low + 256 * high));
                break;
            }
            case 'B': case 'D':
                for (int b = next(); b > 0;) b = next();
                break;
            case 'x': case '-': case 'W': case 'N': case 'Q': case 'l': case 'S': case 'p': case '!':
            case 'U': case 'k': case 'j': case 'a': case 'R': case 't': case 'I': case 'i': case 's':
                skip(1);
                break;
            default: break;  // ESC 5, ESC 4, ESC E … and the unknown: no parameters
        }
    }

    void defineCharacters() {
        skip(1);  // always 0
        const int first = next(), last = next();
        if (first < 0 || last < first) return;
        for (int code = first; code <= last && at_ < job_.size(); ++code) {
            DotGlyph glyph;
            glyph.lowerNeedles = (next() & 0x80) == 0;
            for (auto& column : glyph.columns) column = std::uint8_t(std::max(0, next()));
            user_[std::size_t(code)] = glyph;
        }
    }

    const CharacterSet& rom_;
    CharacterSet user_{};
    std::string_view job_;
    std::size_t at_ = 0;
    std::vector<PrintedPage> pages_;
    int column_ = 0;
    int row_ = 0;
    int lineRows_ = paper::kDefaultLineRows;
    bool userSet_ = false;
    bool upperControlsPrintable_ = false;
};

}  // namespace

namespace {

// Letters the console font's table gives to pieces of box drawing (Г to
// "├", П to "╨", Ф to "╓"): drawn here in the font's manner instead, eight
// rows of eight columns, "#" inked.
struct OwnGlyph {
    char32_t letter;
    std::array<std::string_view, 8> rows;
};
constexpr OwnGlyph kOwnGlyphs[] = {
    {U'Г', {"#######.", ".##...#.", ".##.....", ".##.....", ".##.....", ".##.....", "####....", "........"}},
    {U'П', {"#######.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "........"}},
    {U'Ф', {"...##...", ".######.", "##.##.##", "##.##.##", "##.##.##", ".######.", "...##...", "........"}},
};

void draw(DotGlyph& glyph, const std::function<bool(int x, int y)>& inked, int width, int height) {
    for (int x = 0; x < 8 && x < width; ++x)
        for (int y = 0; y < 8 && y < height; ++y)
            if (inked(x, y)) glyph.columns[std::size_t(kSpread[std::size_t(x)])] |= std::uint8_t(0x80 >> y);
}

}  // namespace

CharacterSet romCharacters(const PsfFont& font) {
    CharacterSet set{};
    for (int byte = 0x20; byte < 256; ++byte) {
        const char32_t c = cp866ToUnicode(std::uint8_t(byte));
        DotGlyph& glyph = set[std::size_t(byte)];
        const auto own = std::find_if(std::begin(kOwnGlyphs), std::end(kOwnGlyphs),
                                      [&](const OwnGlyph& g) { return g.letter == c; });
        if (own != std::end(kOwnGlyphs))
            draw(glyph, [&](int x, int y) { return own->rows[std::size_t(y)][std::size_t(x)] == '#'; }, 8, 8);
        else
            draw(glyph, [&](int x, int y) { return font.pixel(c, x, y); }, font.width, font.height);
    }
    return set;
}

std::vector<PrintedPage> printJob(std::string_view job, const CharacterSet& rom) {
    Printer printer(rom);
    printer.run(job);
    std::vector<PrintedPage> pages = std::move(printer).pages();
    // A final form feed does not start a page of its own.
    if (pages.size() > 1 && pages.back().dots.empty()) pages.pop_back();
    return pages;
}

}  // namespace vtx
