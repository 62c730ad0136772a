// A hand-written file read once: its lines are those a file reader reads,
// and every section read from the one reading answers as a reading of its
// own would, in any order.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "formula/signs.h"
#include "logic/sectioned_file.h"
#include "logic/source_file.h"
#include "platform/files_temp_folder.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

using namespace vtx::test;

class SourceFileTest : public FilesTest {};

using Lines = std::vector<std::string>;

Lines hostFileLines(FileSystem& files, std::string_view name, std::size_t limit) {
    HostFile file = files.openForReading(name);
    Lines lines;
    std::string line;
    while (file.readLine(line, limit)) lines.push_back(line);
    return lines;
}

Lines sourceLines(std::string_view text, std::size_t limit) {
    SourceLines reader(text);
    Lines lines;
    std::string_view line;
    while (reader.next(line, limit)) lines.emplace_back(line);
    return lines;
}

TEST_F(SourceFileTest, LinesAreTheLinesAFileReaderReads) {
    const std::string texts[] = {
        "",
        "a",
        "a\n",
        "a\r\n",
        "\n\n\r\n",
        "a\r\r\n",
        "\r",
        "a\rb\nc\r",
        std::string("x\0y\r\nz", 6),
        std::string(254, 'v') + "\r\n" + std::string(255, 'w') + "\r\n" + std::string(256, 'x') + "\r\n",
        std::string(255, 'v') + "\r",
        std::string(256, 'v') + "\r\r\n" + std::string(300, 'w'),
    };
    const auto size = [](const std::string& text) { return std::to_string(text.size()) + " bytes"; };
    test::forEachCase(texts, size, [&](const std::string& text) {
        put("lines.txt", text);
        for (std::size_t limit : {kMaxLineLength, kWholeLine})
            EXPECT_EQ(sourceLines(text, limit), hostFileLines(*files, "lines.txt", limit))
                << "text of " << text.size() << " bytes, limit " << limit;
    });
}

// Every section of a logic file, as "key|value" calls, by section name.
using SectionCalls = std::map<std::string, Lines>;

SectionCalls readAll(const SourceFile& file, bool backwards) {
    struct Part {
        const char* name;
        SectionMode mode;
        bool repeated;
    };
    std::vector<Part> parts = {{"Title", SectionMode::KeyValue, false},
                               {"Letter Sort", SectionMode::KeyValue, false},
                               {"Name Table", SectionMode::Lines, false},
                               {"Rule", SectionMode::KeyValue, true},
                               {"Axioms", SectionMode::Lines, false}};
    if (backwards) std::reverse(parts.begin(), parts.end());
    SectionCalls calls;
    for (const Part& part : parts) {
        Lines& seen = calls[part.name];
        auto record = [&](std::string_view key, std::string_view value) {
            seen.push_back(std::string(key) + "|" + std::string(value));
        };
        if (part.repeated) readRepeatedSections(file, part.name, record, part.mode);
        else if (!readSection(file, part.name, record, part.mode)) seen.push_back("(absent)");
    }
    return calls;
}

TEST_F(SourceFileTest, OneReadingAnswersForEverySectionOfEveryLogic) {
    std::vector<std::filesystem::path> logics;
    for (const auto& folder : {std::filesystem::path(VTX_BINARY_DIR) / "install", std::filesystem::path(VTX_FIXTURES)})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".vtx") logics.push_back(entry.path());
    ASSERT_GE(logics.size(), 5u) << "the shipped logics are missing";
    for (const auto& logic : logics) {
        std::string bytes = hostFileBytes(logic);
        put("logic.vtx", bytes);
        const SourceFile once = openSectionedFile(*files, "logic.vtx");
        ASSERT_TRUE(once.isOpen()) << logic;
        SectionCalls forwards = readAll(once, false);
        EXPECT_EQ(readAll(once, true), forwards) << logic << ": the order of reading matters";
        for (const auto& [name, calls] : forwards) {
            Lines alone;
            auto record = [&](std::string_view key, std::string_view value) {
                alone.push_back(std::string(key) + "|" + std::string(value));
            };
            if (name == "Rule") readRepeatedSections(*files, "logic.vtx", name, record, SectionMode::KeyValue);
            else if (!readSection(*files, "logic.vtx", name, record,
                                  name == "Title" || name == "Letter Sort" ? SectionMode::KeyValue : SectionMode::Lines))
                alone.push_back("(absent)");
            EXPECT_EQ(alone, calls) << logic << ": section " << name;
        }
        EXPECT_FALSE(forwards["Rule"].empty()) << logic;
    }
}

TEST_F(SourceFileTest, AUtf8FileReadsAlikeWithEitherLineEnd) {
    const std::string lf = "[Title]\nName=проба\n[Name Table]\n\\supset,7,2,1,2\n日本\n[Axioms]\nA ⊃ A\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    put("lf.vtx", lf);
    put("crlf.vtx", crlf);
    const SourceFile a = openSectionedFile(*files, "lf.vtx");
    const SourceFile b = openSectionedFile(*files, "crlf.vtx");
    SectionCalls calls = readAll(a, false);
    EXPECT_EQ(calls, readAll(b, false));
    EXPECT_EQ(calls["Title"], Lines{"Name|" + utf8ToCp866("проба")});
    EXPECT_EQ(calls["Axioms"], Lines{"A " + symbolText(*lookupSymbolName("supset")) + " A|"});
    ASSERT_EQ(a.problems().size(), 2u);
    EXPECT_EQ(a.problems()[0].line, 5);
    EXPECT_EQ(a.problems()[1].character, U'本');
    EXPECT_EQ(b.problems().size(), 2u);
    EXPECT_EQ(b.problems()[0].line, 5);
}

TEST_F(SourceFileTest, AFileThatCannotBeReadHasNoSections) {
    std::filesystem::create_directories(home / "folder.vtx");
    const SourceFile missing = openSectionedFile(*files, "missing.vtx");
    const SourceFile folder = openSectionedFile(*files, "folder.vtx");
    EXPECT_TRUE(missing.notFound());
    EXPECT_FALSE(folder.isOpen());
    EXPECT_FALSE(folder.notFound()) << "a file that is there but cannot be read is not missing";
    for (const SourceFile* file : {&missing, &folder}) {
        EXPECT_FALSE(readSection(*file, "Title", [](std::string_view, std::string_view) { FAIL(); },
                                 SectionMode::KeyValue));
        readRepeatedSections(*file, "Rule", [](std::string_view, std::string_view) { FAIL(); }, SectionMode::KeyValue);
        EXPECT_TRUE(file->problems().empty());
    }
}

}  // namespace
}  // namespace vtx
