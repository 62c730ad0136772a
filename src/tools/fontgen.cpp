#include "tools/fontgen.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vtx {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view s) {
    std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// The next blank-separated word of `rest`, which loses it.
std::string_view nextWord(std::string_view& rest) {
    rest = trimmed(rest);
    std::size_t end = rest.find_first_of(kBlanks);
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

enum class LineKind { Blank, Comment, Header, Row };

LineKind kindOf(std::string_view line) {
    std::string_view t = trimmed(line);
    if (t.empty()) return LineKind::Blank;
    if (t.front() == ';') return LineKind::Comment;
    if (t.starts_with("0x") || t.starts_with("0X")) return LineKind::Header;
    return LineKind::Row;
}

// A row's pixels, or -1 when it is not 8 characters of '#' and '.'.
int rowBits(std::string_view line) {
    if (line.size() != std::size_t(kFontGlyphWidth)) return -1;
    int bits = 0;
    for (char c : line) {
        if (c != '#' && c != '.') return -1;
        bits = (bits << 1) | (c == '#' ? 1 : 0);
    }
    return bits;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one header line into `glyph`; the problem, if any.
GlyphError readHeader(std::string_view line, GlyphDrawing& glyph) {
    std::string_view rest = line;
    std::string_view code = nextWord(rest).substr(2);
    if (code.empty()) return GlyphError::BadCode;
    int value = 0;
    bool tooBig = false;
    for (char c : code) {
        int digit = hexDigit(c);
        if (digit < 0) return GlyphError::BadCode;
        value = value * 16 + digit;
        if (value > 0xFF) {
            tooBig = true;
            value = 0;
        }
    }
    if (tooBig) return GlyphError::CodeOutOfRange;
    glyph.code = std::uint8_t(value);
    glyph.sign = std::string(nextWord(rest));
    glyph.description = std::string(trimmed(rest));
    return glyph.sign.empty() ? GlyphError::MissingSign : GlyphError::None;
}

// Splits the text into lines, without their line ends (LF or CR LF).
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string hexCode(std::uint8_t code) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    return {'0', 'x', digits[code >> 4], digits[code & 0xF]};
}

}  // namespace

GlyphFile parseGlyphFile(std::string_view text, int height) {
    GlyphFile file;
    auto fail = [&file](GlyphError error, int line, int code = -1) {
        file.problem.error = error;
        file.problem.line = line;
        file.problem.code = code;
        return file;
    };
    if (height < kMinFontHeight || height > kMaxFontHeight) return fail(GlyphError::BadHeight, 0);

    std::array<int, kFontGlyphCount> drawnOn{};  // the header line of each code drawn so far
    std::vector<std::string_view> lines = linesOf(text);
    std::size_t i = 0;
    while (i < lines.size()) {
        int lineNumber = int(i) + 1;
        std::string_view line = lines[i++];
        LineKind kind = kindOf(line);
        if (kind == LineKind::Blank || kind == LineKind::Comment) continue;
        if (kind == LineKind::Row) {
            if (rowBits(line) >= 0 && !file.glyphs.empty())
                return fail(GlyphError::TooManyRows, lineNumber, file.glyphs.back().code);
            return fail(GlyphError::ExpectedHeader, lineNumber);
        }

        GlyphDrawing glyph;
        glyph.line = lineNumber;
        if (GlyphError error = readHeader(line, glyph); error != GlyphError::None)
            return fail(error, lineNumber, error == GlyphError::MissingSign ? glyph.code : -1);
        if (int first = drawnOn[glyph.code]; first != 0) {
            fail(GlyphError::DuplicateCode, lineNumber, glyph.code);
            file.problem.otherLine = first;
            return file;
        }
        drawnOn[glyph.code] = lineNumber;

        while (int(glyph.rows.size()) < height) {
            if (i == lines.size() || kindOf(lines[i]) != LineKind::Row) {
                fail(GlyphError::TooFewRows, lineNumber, glyph.code);
                file.problem.rowsFound = int(glyph.rows.size());
                return file;
            }
            int bits = rowBits(lines[i]);
            if (bits < 0) return fail(GlyphError::BadRow, int(i) + 1, glyph.code);
            glyph.rows.push_back(std::uint8_t(bits));
            ++i;
        }
        file.glyphs.push_back(std::move(glyph));
    }
    return file;
}

std::string describeGlyphProblem(const GlyphProblem& problem, int height) {
    std::string where = "line " + std::to_string(problem.line) + ": ";
    std::string glyph = problem.code >= 0 ? "glyph " + hexCode(std::uint8_t(problem.code)) : std::string("a glyph");
    switch (problem.error) {
    case GlyphError::None:
        return {};
    case GlyphError::BadHeight:
        return "the cell height must be " + std::to_string(kMinFontHeight) + " to " +
               std::to_string(kMaxFontHeight) + " rows, not " + std::to_string(height);
    case GlyphError::BadCode:
        return where + "a glyph header must begin with its code, 0x and hex digits";
    case GlyphError::CodeOutOfRange:
        return where + "the code is outside 0x00..0xFF";
    case GlyphError::DuplicateCode:
        return where + glyph + " is drawn twice (first on line " + std::to_string(problem.otherLine) + ")";
    case GlyphError::MissingSign:
        return where + glyph + " has no sign after its code";
    case GlyphError::BadRow:
        return where + "a row of " + glyph + " must be 8 characters of '#' and '.'";
    case GlyphError::TooFewRows:
        return where + glyph + " ends after " + std::to_string(problem.rowsFound) + " of its " +
               std::to_string(height) + " rows";
    case GlyphError::TooManyRows:
        return where + glyph + " already has its " + std::to_string(height) + " rows";
    case GlyphError::ExpectedHeader:
        return where + "expected a glyph header such as \"0x85 ∀ forall\"";
    }
    return where + "unknown problem";
}

std::string fontImage(const std::vector<GlyphDrawing>& glyphs, int height) {
    if (height < kMinFontHeight || height > kMaxFontHeight) return {};
    std::string image(std::size_t(kFontGlyphCount) * std::size_t(height), '\0');
    for (const GlyphDrawing& glyph : glyphs) {
        std::size_t offset = std::size_t(glyph.code) * std::size_t(height);
        for (std::size_t row = 0; row < glyph.rows.size() && row < std::size_t(height); ++row)
            image[offset + row] = char(glyph.rows[row]);
    }
    return image;
}

namespace {

bool parseHeight(std::string_view text, int& height) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), height);
    return error == std::errc{} && end == text.data() + text.size() && height >= kMinFontHeight &&
           height <= kMaxFontHeight;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// Writes beside the target and renames over it only when complete.
bool writeWholeFile(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (out.flush()) {
            out.close();
            std::error_code error;
            std::filesystem::rename(temporary, path, error);
            if (!error) return true;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

// A failed run leaves no font behind, so that a build never goes on with a
// stale one.
int failWithoutOutput(const std::string& out) {
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    return 1;
}

}  // namespace

int runFontgen(const std::vector<std::string>& args, std::ostream& err) {
    int height = 0;
    if (args.size() != 3 || !parseHeight(args[1], height)) {
        err << "usage: fontgen IN.glyphs HEIGHT OUT.FNT (HEIGHT " << kMinFontHeight << " to " << kMaxFontHeight
            << ")\n";
        return 2;
    }
    const std::string& in = args[0];
    const std::string& out = args[2];
    std::string text;
    if (!readWholeFile(in, text)) {
        err << "fontgen: cannot read " << in << "\n";
        return failWithoutOutput(out);
    }
    GlyphFile drawing = parseGlyphFile(text, height);
    if (!drawing.ok()) {
        err << "fontgen: " << in << ", " << describeGlyphProblem(drawing.problem, height) << "\n";
        return failWithoutOutput(out);
    }
    if (!writeWholeFile(out, fontImage(drawing.glyphs, height))) {
        err << "fontgen: cannot write " << out << "\n";
        return failWithoutOutput(out);
    }
    return 0;
}

}  // namespace vtx
