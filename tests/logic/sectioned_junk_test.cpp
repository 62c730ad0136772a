// A bounded, repeatable batch of random files through every reader and
// rewriter of sectioned files (run under the sanitizers as well). The files
// mix section syntax with NUL bytes, binary junk, overlong lines, lone CRs
// and missing line ends; each reader must give what its rules say.
#include <gtest/gtest.h>

#include <random>

#include "logic/config.h"
#include "logic/escaped_line.h"
#include "logic/sectioned_file.h"
#include "platform/files_temp_folder.h"

namespace vtx {
namespace {

using namespace vtx::test;

class SectionedJunkTest : public FilesTest {};

const char* const kNames[] = {"Files", "Rule", "Fonts", "Preferences", "Printer Drives", "A"};

std::string junkFile(std::mt19937& random) {
    static const std::string pieces[] = {
        "[",  "]",  "=", "\r\n", "\n", "\r", " ", "\t", std::string(1, '\0'), "\xFF", "\\", "\\384", "\\9",
        "[Files]", "[files]x", "[Rule1]", "[RULE", " [Fonts]", "[Preferences]\r\n", "[Printer Drives]\n",
        "View Style=", "Generalize=yes", "8x8Font=", "key", "value", "Logic File = a=b",
    };
    std::uniform_int_distribution<int> count(0, 120);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> kind(0, 20);
    std::string file;
    for (int i = count(random); i > 0; --i) {
        int k = kind(random);
        if (k == 0) {
            file += std::string(std::size_t(byte(random)) * 4, char(byte(random)));  // an overlong run
        } else if (k < 5) {
            file += char(byte(random));
        } else {
            file += pieces[piece(random)];
        }
    }
    return file;
}

bool isTrimmed(std::string_view text) { return trimText(text).size() == text.size(); }

// What every handler call must satisfy whatever the file held.
void checkCall(std::string_view key, std::string_view value, SectionMode mode) {
    if (key == kBeginSection) {
        ASSERT_FALSE(value.empty());
        ASSERT_EQ(value[0], '[');
        ASSERT_LE(value.size(), kMaxLineLength);
        return;
    }
    if (key == kEndSection) return;
    ASSERT_LE(key.size() + value.size(), kMaxLineLength);
    ASSERT_TRUE(isTrimmed(key));
    ASSERT_TRUE(isTrimmed(value));
    ASSERT_FALSE(key.empty() && value.empty() && mode == SectionMode::Lines) << "blank lines are skipped";
    if (mode == SectionMode::KeyValue) {
        ASSERT_EQ(key.find('='), std::string_view::npos);
    } else {
        ASSERT_TRUE(value.empty());
    }
}

TEST_F(SectionedJunkTest, JunkFilesNeverBreakTheReaders) {
    std::mt19937 random(3131);
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = junkFile(random);
        put("junk.ini", bytes);
        for (const char* name : kNames) {
            for (SectionMode mode : {SectionMode::KeyValue, SectionMode::Lines}) {
                readSection(
                    *files, "junk.ini", name,
                    [&](std::string_view key, std::string_view value) { checkCall(key, value, mode); }, mode);
                int open = 0;
                readRepeatedSections(
                    *files, "junk.ini", name,
                    [&](std::string_view key, std::string_view value) {
                        if (key == kBeginSection) {
                            ASSERT_EQ(open++, 0);
                        }
                        if (key == kEndSection) {
                            ASSERT_EQ(--open, 0);
                        }
                        checkCall(key, value, mode);
                    },
                    mode);
                ASSERT_EQ(open, 0);
            }
        }
        Configuration config = defaultConfiguration(files->programPath());
        put("veritrax.cfg", bytes);
        loadConfiguration(config, *files);
        ASSERT_GE(config.viewStyle, 0);
        ASSERT_LE(config.viewStyle, 2);
        ASSERT_LE(config.printerDriverCount, kMaxPrinterDrivers);
        ASSERT_LE(config.logicFile.size(), kMaxPathSetting);
        ASSERT_LE(config.font8x8.size(), kMaxPathSetting);

        HostFile in = files->openForReading("junk.ini");
        std::string text;
        for (int lines = 0; readEscapedLine(in, text); ++lines) {
            ASSERT_LE(text.size(), kMaxLineLength);
            ASSERT_LE(lines, int(bytes.size()));
        }
    }
}

TEST_F(SectionedJunkTest, JunkFilesAreRewrittenSoundly) {
    std::mt19937 random(1251);
    auto produce = [](int n, std::string& key, std::string& value) {
        if (n > 2) return false;
        key = "k" + std::to_string(n);
        value = "v" + std::to_string(n);
        return true;
    };
    for (int round = 0; round < 200; ++round) {
        put("junk.ini", junkFile(random));
        const char* name = kNames[std::size_t(round) % std::size(kNames)];
        ASSERT_TRUE(deleteSection(*files, "junk.ini", name).ok());
        std::vector<std::string> seen;
        auto record = [&](std::string_view key, std::string_view value) {
            seen.push_back(std::string(key) + "=" + std::string(value));
        };
        ASSERT_FALSE(readSection(*files, "junk.ini", name, record, SectionMode::KeyValue)) << "round " << round;

        ASSERT_TRUE(writeSection(*files, "junk.ini", name, produce).ok());
        ASSERT_TRUE(readSection(*files, "junk.ini", name, record, SectionMode::KeyValue));
        ASSERT_EQ(seen, (std::vector<std::string>{"k1=v1", "k2=v2"})) << "round " << round;
        ASSERT_EQ(hostNames(home), std::vector<std::string>{"junk.ini"});
    }
}

}  // namespace
}  // namespace vtx
