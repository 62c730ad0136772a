// What a file named in the configuration may cost the program: a device as
// the logic or alias file, or a logic file beyond the bounds, is named in a message
// and leaves the program usable with no logic; a logic whose axioms would
// fill the heap is loaded up to what leaves room for work, and says so.
#include <gtest/gtest.h>

#include <filesystem>

#include "logic/source_file.h"
#include "shell/program_fixture.h"

namespace vtx {
namespace {

struct ProgramLimits : test::ProgramFixture {
    ProgramLimits() : ProgramFixture(true) {}

    // Start-up and the logic's load with the message box kept on screen.
    bool loadShows(const std::string& text) {
        t.backend.press("Enter");
        p.startUp();
        const std::size_t shot = t.backend.snapshots().size();
        t.backend.snapshot();
        t.backend.press("Enter");
        p.loadCurrentLogic();
        if (t.backend.snapshots().size() <= shot) return false;
        for (const std::string& r : t.backend.snapshots().at(shot).textRows())
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ProgramLimits, ADeviceAsTheLogicFileIsNamed) {
    test::putHostFile(work.path(), "veritrax.cfg", "[Files]\r\nLogic File=/dev/zero\r\n");
    EXPECT_TRUE(loadShows("│ Файл логики - не обычный файл: /dev/zero │"));
    EXPECT_EQ(p.context().session.engine.rules[1], nullptr);
}

TEST_F(ProgramLimits, ADeviceAsTheAliasFileIsNamed) {
    test::putHostFile(work.path(), "veritrax.cfg", "[Files]\r\nAliases=/dev/zero\r\n");
    t.backend.press("Enter");
    t.backend.snapshot();
    t.backend.press("Enter");
    p.startUp();
    bool named = false;
    for (const std::string& r : t.backend.snapshots().at(0).textRows())
        named = named || r.find("│ Файл алиасов - не обычный файл: /dev/zero │") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(p.context().aliases.count(), 1) << "the empty entry alone";
}

TEST_F(ProgramLimits, ALogicFileBeyondTheBoundsIsNamed) {
    std::string big = "[Title]\r\nName=big\r\n[Axioms]\r\n";
    for (int i = 0; big.size() <= kMaxSourceFile; ++i) big += "P(a" + std::to_string(i) + ")\r\n";
    test::putHostFile(work.path(), "big.vtx", big);
    test::putHostFile(work.path(), "veritrax.cfg", "[Files]\r\nLogic File=big.vtx\r\n");
    EXPECT_TRUE(loadShows("│ Файл логики слишком велик: big.vtx │"));
}

TEST_F(ProgramLimits, ALogicThatWouldFillTheHeapIsLoadedUpToWhatFitsAndSaysSo) {
    std::string logic = test::hostFileBytes(tree + "/logd/nec.vtx");
    for (int i = 0; i < 300000; ++i) logic += "(P(a))\r\n";
    test::putHostFile(work.path(), "many.vtx", logic);
    test::putHostFile(work.path(), "veritrax.cfg", "[Files]\r\nLogic File=many.vtx\r\n");
    EXPECT_TRUE(loadShows("│ Мало памяти: загружено аксиом "));
    EXPECT_GE(p.context().session.engine.fc.heap.remaining(), p.context().session.engine.fc.heap.capacity() / 4 - 4096);
    // Usable: keys are keys, and no box about the memory waits for one.
    t.backend.setEndThrows(true);
    t.backend.press("Left Esc Esc");
    EXPECT_TRUE(p.commandCycle());
    EXPECT_TRUE(p.commandCycle());
    EXPECT_TRUE(t.backend.scriptDone());
}

}  // namespace
}  // namespace vtx
