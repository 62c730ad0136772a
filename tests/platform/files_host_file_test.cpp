// Reading lines and blocks, writing, and the fault plan of the file layer.
#include <gtest/gtest.h>

#include "platform/files_temp_folder.h"
#include "support/test_case.h"

namespace vtx {
namespace {

using namespace vtx::test;

std::vector<std::string> linesOf(HostFile file, std::size_t limit = kMaxLineLength) {
    std::vector<std::string> lines;
    std::string line;
    while (file.readLine(line, limit)) lines.push_back(line);
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST_F(FilesTest, ReadsLinesEndedByCrLfOrLf) {
    const std::string a255(255, 'a');
    const LineCase cases[] = {
        {"empty file", "", {}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"mixed", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
        {"no final line end", "one\r\ntwo", {"one", "two"}},
        {"only a line end", "\r\n", {""}},
        {"blank lines", "\n\r\n\n", {"", "", ""}},
        {"CR inside a line", "a\rb\r\n", {"a\rb"}},
        {"final CR", "abc\r", {"abc"}},
        {"NUL bytes", std::string("a\0b\r\n\0\n", 7), {std::string("a\0b", 3), std::string(1, '\0')}},
        {"binary junk", "\xFF\xFE\x80\x01\r\n\x1A", {"\xFF\xFE\x80\x01", "\x1A"}},
        {"255 bytes", a255 + "\r\nnext\r\n", {a255, "next"}},
        {"254 bytes and CR", std::string(254, 'b') + "\r\n", {std::string(254, 'b')}},
        {"longer line cut", a255 + "bbbbb\r\nnext\r\n", {a255, "next"}},
        {"long line without end", std::string(20000, 'c'), {std::string(255, 'c')}},
        {"long line over buffers", std::string(9000, 'd') + "\r\n" + std::string(9000, 'e') + "\n",
         {std::string(255, 'd'), std::string(255, 'e')}},
    };
    test::forEachCase(cases, &LineCase::name, [&](const LineCase& c) {
        put("lines.txt", c.bytes);
        EXPECT_EQ(linesOf(files->openForReading("lines.txt")), c.lines) << c.name;
    });
}

TEST_F(FilesTest, ReadsWholeLinesWhenAsked) {
    std::string longLine(10000, 'x');
    put("long.txt", longLine + "\r\nshort\r\n");
    EXPECT_EQ(linesOf(files->openForReading("long.txt"), kWholeLine), (std::vector<std::string>{longLine, "short"}));
    put("short.txt", "abcdef\r\n");
    EXPECT_EQ(linesOf(files->openForReading("short.txt"), 3), std::vector<std::string>{"abc"});
}

TEST_F(FilesTest, ReadsBlocks) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) bytes += char(i * 7);
    put("font.fnt", bytes);
    HostFile file = files->openForReading("FONT.FNT");
    std::string got(4096, '\0');
    EXPECT_EQ(file.read(got.data(), 4096), 4096u);
    EXPECT_EQ(got, bytes.substr(0, 4096));
    std::string line;
    ASSERT_TRUE(file.readLine(line, kWholeLine)) << "lines and blocks share the buffer";
    EXPECT_EQ(line, bytes.substr(4096, bytes.find('\n', 4096) - 4096));
    std::string rest(20000, '\0');
    EXPECT_EQ(file.read(rest.data(), rest.size()), bytes.size() - bytes.find('\n', 4096) - 1);
    EXPECT_EQ(file.read(rest.data(), 1), 0u);
}

TEST_F(FilesTest, WritesLargeContentThroughTheBuffer) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + "\r\n";
    HostFile file = files->create("big.txt");
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(file.writeLine("line " + std::to_string(i)));
    EXPECT_TRUE(file.sync());
    EXPECT_TRUE(file.close());
    EXPECT_EQ(bytesOf("big.txt"), text);
    EXPECT_FALSE(file.write("x")) << "a closed file takes nothing";
}

TEST_F(FilesTest, FaultPlanFailsWritesAfterTheGivenNumber) {
    files->faults().writesBeforeFailure = 2;
    HostFile file = files->create("out.txt");
    EXPECT_TRUE(file.writeLine("one"));
    EXPECT_TRUE(file.writeLine("two"));
    EXPECT_FALSE(file.writeLine("three"));
    EXPECT_TRUE(file.failed());
    EXPECT_NE(file.error(), 0);
    EXPECT_FALSE(file.close()) << "the failure is reported when the file is closed";
}

TEST_F(FilesTest, FaultPlanFailsReadsAndCreation) {
    put("in.txt", "one\ntwo\nthree\n");
    files->faults().readsBeforeFailure = 1;
    HostFile file = files->openForReading("in.txt");
    EXPECT_EQ(linesOf(std::move(file)), std::vector<std::string>{"one"});
    files->faults() = {};
    files->faults().failCreate = true;
    EXPECT_FALSE(files->create("new.txt").isOpen());
    EXPECT_FALSE(std::filesystem::exists(home / "new.txt"));
    EXPECT_EQ(bytesOf("in.txt"), "one\ntwo\nthree\n");
}

}  // namespace
}  // namespace vtx
