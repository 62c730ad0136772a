#include "support/host_files.h"
#include "support/test_case.h"
#include "tools/fontgen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "formula/signs.h"
#include "text/cp866.h"

namespace vtx {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A folder of its own for each test, removed afterwards.
class FontgenFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("vtx_fontgen_" + std::string(info->name()) + "_" +
                                              std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    struct Run {
        int status;
        std::string err;
    };
    Run fontgen(std::vector<std::string> args) {
        std::ostringstream err;
        int status = runFontgen(args, err);
        return {status, err.str()};
    }

    fs::path folder;
};

struct Malformed {
    const char* what;
    const char* text;
    int height;
    GlyphError error;
    int line;
    int code;
};

// Height 2 keeps the drawings small.
const Malformed kMalformed[] = {
    {"file ends inside a glyph", "0x80 a\n##......\n", 2, GlyphError::TooFewRows, 1, 0x80},
    {"blank line inside a glyph", "0x80 a\n##......\n\n........\n", 2, GlyphError::TooFewRows, 1, 0x80},
    {"comment inside a glyph", "0x80 a\n; one row\n##......\n........\n", 2, GlyphError::TooFewRows, 1, 0x80},
    {"next header too early", "0x80 a\n........\n0x81 b\n........\n........\n", 2, GlyphError::TooFewRows, 1,
     0x80},
    {"header without rows", "0x80 a\n", 2, GlyphError::TooFewRows, 1, 0x80},
    {"a row too many", "0x80 a\n........\n........\n#.......\n", 2, GlyphError::TooManyRows, 4, 0x80},
    {"extra row after a blank line", "0x80 a\n........\n........\n\n#.......\n", 2, GlyphError::TooManyRows, 5,
     0x80},
    {"short row", "0x80 a\n#.#\n........\n", 2, GlyphError::BadRow, 2, 0x80},
    {"long row", "0x80 a\n........\n#........\n", 2, GlyphError::BadRow, 3, 0x80},
    {"other character in a row", "0x80 a\n##..x...\n........\n", 2, GlyphError::BadRow, 2, 0x80},
    {"trailing blank after a row", "0x80 a\n##...... \n........\n", 2, GlyphError::BadRow, 2, 0x80},
    {"indented row", "0x80 a\n ##.....\n........\n", 2, GlyphError::BadRow, 2, 0x80},
    {"code above 0xFF", "; big\n0x100 a\n........\n", 1, GlyphError::CodeOutOfRange, 2, -1},
    {"code that overflows an int", "0x1234567890ABCDEF1 a\n........\n", 1, GlyphError::CodeOutOfRange, 1, -1},
    {"no hex digits", "0x a\n........\n", 1, GlyphError::BadCode, 1, -1},
    {"not a hex digit", "0x8G a\n........\n", 1, GlyphError::BadCode, 1, -1},
    {"sign glued to the code", "0x85∀ forall\n........\n", 1, GlyphError::BadCode, 1, -1},
    {"no sign", "0x85\n........\n", 1, GlyphError::MissingSign, 1, 0x85},
    {"code drawn twice", "0x8a x\n........\n\n0x8A y\n........\n", 1, GlyphError::DuplicateCode, 4, 0x8A},
    {"row before any header", "\n#.......\n", 1, GlyphError::ExpectedHeader, 2, -1},
    {"stray text between glyphs", "0x80 a\n........\nglyph two\n", 1, GlyphError::ExpectedHeader, 3, -1},
    {"height zero", "", 0, GlyphError::BadHeight, 0, -1},
    {"height above 32", "", 33, GlyphError::BadHeight, 0, -1},
};

TEST(Fontgen, RefusesMalformedDrawings) {
    test::forEachCase(kMalformed, &Malformed::what, [&](const Malformed& c) {
        GlyphFile file = parseGlyphFile(c.text, c.height);
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(file.problem.error, c.error);
        EXPECT_EQ(file.problem.line, c.line);
        EXPECT_EQ(file.problem.code, c.code);
    });
}

TEST(Fontgen, DescribesProblemsWithTheirLines) {
    GlyphFile twice = parseGlyphFile("0x8a x\n........\n\n0x8A y\n........\n", 1);
    EXPECT_EQ(describeGlyphProblem(twice.problem, 1), "line 4: glyph 0x8A is drawn twice (first on line 1)");
    GlyphFile few = parseGlyphFile("0x80 a\n##......\n", 3);
    EXPECT_EQ(describeGlyphProblem(few.problem, 3), "line 1: glyph 0x80 ends after 1 of its 3 rows");
    GlyphFile bad = parseGlyphFile("0xC4 a\n#.#\n", 1);
    EXPECT_EQ(describeGlyphProblem(bad.problem, 1), "line 2: a row of glyph 0xC4 must be 8 characters of '#' and '.'");
}

TEST(Fontgen, ReadsADrawingIntoExactBytes) {
    const char* text =
        "; two glyphs and a comment\r\n"
        "0x41 A  capital a, for the test\r\n"
        "#.......\r\n"
        ".......#\r\n"
        "##.##.##\r\n"
        "\r\n"
        "  ; an indented comment\n"
        "0xff ∀\n"
        "########\n"
        "........\n"
        ".#.#.#.#";  // the last line may lack its line end
    GlyphFile file = parseGlyphFile(text, 3);
    ASSERT_TRUE(file.ok()) << describeGlyphProblem(file.problem, 3);
    ASSERT_EQ(file.glyphs.size(), 2u);
    EXPECT_EQ(file.glyphs[0].code, 0x41);
    EXPECT_EQ(file.glyphs[0].sign, "A");
    EXPECT_EQ(file.glyphs[0].description, "capital a, for the test");
    EXPECT_EQ(file.glyphs[0].line, 2);
    EXPECT_EQ(file.glyphs[1].code, 0xFF);
    EXPECT_EQ(file.glyphs[1].sign, "∀");
    EXPECT_EQ(file.glyphs[1].description, "");
    EXPECT_EQ(file.glyphs[1].line, 8);

    std::string image = fontImage(file.glyphs, 3);
    std::string expected(256 * 3, '\0');
    expected.replace(0x41 * 3, 3, "\x80\x01\xDB");
    expected.replace(0xFF * 3, 3, std::string("\xFF\x00\x55", 3));
    EXPECT_EQ(image, expected);
}

TEST_F(FontgenFiles, WritesTheFontFile) {
    fs::path in = folder / "two.glyphs";
    fs::path out = folder / "TWO.FNT";
    writeFile(in, "0x00 a\n#.......\n........\n0x80 b\n........\n.......#\n");
    Run run = fontgen({in.string(), "2", out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string expected(512, '\0');
    expected[0] = '\x80';
    expected[0x80 * 2 + 1] = '\x01';
    EXPECT_EQ(test::hostFileBytes(out), expected);
    EXPECT_FALSE(fs::exists(folder / "TWO.FNT.tmp"));
}

TEST_F(FontgenFiles, FailsWithoutLeavingAFont) {
    fs::path in = folder / "bad.glyphs";
    fs::path out = folder / "BAD.FNT";
    writeFile(in, "0x80 a\n........\n0x80 b\n........\n");
    writeFile(out, "an older font");
    Run bad = fontgen({in.string(), "1", out.string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "fontgen: " + in.string() + ", line 3: glyph 0x80 is drawn twice (first on line 1)\n");
    EXPECT_FALSE(fs::exists(out));

    Run missing = fontgen({(folder / "none.glyphs").string(), "8", out.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);

    writeFile(in, "0x80 a\n........\n");
    Run unwritable = fontgen({in.string(), "1", (folder / "no such folder" / "X.FNT").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

TEST_F(FontgenFiles, RefusesAWrongCommandLine) {
    fs::path in = folder / "one.glyphs";
    writeFile(in, "0x80 a\n........\n");
    std::string out = (folder / "ONE.FNT").string();
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {in.string(), "8"}, {in.string(), "8", out, "extra"}, {in.string(), "eight", out},
             {in.string(), "8x", out}, {in.string(), "0", out}, {in.string(), "33", out}, {in.string(), "-8", out}}) {
        Run run = fontgen(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(run.err.starts_with("usage: fontgen")) << run.err;
    }
    EXPECT_FALSE(fs::exists(out));
}

// The fonts the installation ships.
struct ShippedFont {
    int height;
    const char* drawing;
    const char* installed;
};
const ShippedFont kShipped[] = {
    {8, "nl8.glyphs", "NL8.FNT"},
    {14, "nl14.glyphs", "NL14.FNT"},
    {16, "nl16.glyphs", "NL16.FNT"},
};

std::string shippedDrawing(const char* name) {
    return test::hostFileBytes(std::string(VTX_FIXTURES) + "/../../data/fonts/" + name);
}

TEST(ShippedFonts, DrawEverySymbolCodeOnceAsItsSign) {
    test::forEachCase(kShipped, &ShippedFont::drawing, [&](const ShippedFont& font) {
        GlyphFile file = parseGlyphFile(shippedDrawing(font.drawing), font.height);
        ASSERT_TRUE(file.ok()) << describeGlyphProblem(file.problem, font.height);
        ASSERT_EQ(file.glyphs.size(), 48u);
        for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code) {
            const GlyphDrawing& glyph = file.glyphs[std::size_t(code - kFirstSymbolCode)];
            ASSERT_EQ(glyph.code, code);
            std::string sign;
            appendUtf8(sign, symbolSign(std::uint8_t(code)));
            EXPECT_EQ(glyph.sign, sign) << "line " << glyph.line;
        }
    });
}

TEST(ShippedFonts, GlyphsAreDrawnAndDistinct) {
    test::forEachCase(kShipped, &ShippedFont::drawing, [&](const ShippedFont& font) {
        GlyphFile file = parseGlyphFile(shippedDrawing(font.drawing), font.height);
        ASSERT_TRUE(file.ok());
        std::set<std::vector<std::uint8_t>> shapes;
        for (const GlyphDrawing& glyph : file.glyphs) {
            bool inked = false;
            for (std::uint8_t row : glyph.rows) inked = inked || row != 0;
            EXPECT_TRUE(inked) << "glyph at line " << glyph.line << " is blank";
            EXPECT_TRUE(shapes.insert(glyph.rows).second) << "glyph at line " << glyph.line << " repeats another";
        }
    });
}

TEST(ShippedFonts, InstalledFilesAreTheDrawings) {
    test::forEachCase(kShipped, &ShippedFont::installed, [&](const ShippedFont& font) {
        GlyphFile file = parseGlyphFile(shippedDrawing(font.drawing), font.height);
        ASSERT_TRUE(file.ok());
        std::string installed = test::hostFileBytes(std::string(VTX_BINARY_DIR) + "/install/" + font.installed);
        EXPECT_EQ(installed.size(), std::size_t(256 * font.height));
        EXPECT_EQ(installed, fontImage(file.glyphs, font.height));
    });
}

}  // namespace
}  // namespace vtx
