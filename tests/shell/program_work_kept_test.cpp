// The user's work kept and nothing else touched, on the screen: a quit
// asked for while nothing can be shown keeps the changed work's recording
// for the next start; Save as onto a working file is refused with error 31;
// Save as onto a link asks before writing the file it leads to; a folder
// with a planted working file ends the run with a message and a refusal.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/work_protocol.h"
#include "shell/program_fixture.h"
#include "support/test_case.h"

namespace vtx {
namespace {

namespace fs = std::filesystem;

struct WorkKept : test::ClaimedProgramFixture {
    fs::path protocolFolder() const { return work.path() / "protocol"; }
    fs::path recording() const { return protocolFolder() / "&&&&&&&&.&&&"; }

    // Keys up to a box, the screen kept there, then the keys that close it;
    // true when the box showed `text`.
    bool showed(const char* keys, const char* thenKeys, const std::string& text) {
        t.backend.press(keys);
        const std::size_t shot = t.backend.snapshots().size();
        t.backend.snapshot();
        cycle(thenKeys);
        if (t.backend.snapshots().size() <= shot) return false;
        for (const std::string& r : t.backend.snapshots().at(shot).textRows())
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
    // File/Save as with the name typed over the one offered.
    void saveAs(const char* name) {
        t.backend.press("Esc f v End");
        for (int i = 0; i < 40; ++i) t.backend.press("Backspace");
        t.backend.type(name);
    }
};

// Renumber is a change; the quit comes while the display is too small.
TEST_F(WorkKept, AQuitWhileNothingCanBeShownKeepsTheChangedWorkForTheNextStart) {
    struct Row {
        const char* keys;
        bool kept;
    };
    test::forEachCase({Row{"Enter Esc c r", true}, Row{"Enter Left", false}}, &Row::keys, [&](const Row& r) {
        test::TestKit k;
        Program run(k.console, HostPlaces{tree + "/veritrax", folder(), folder()});
        k.backend.press(r.keys);
        k.backend.requestQuit();
        run.run();
        EXPECT_TRUE(run.context().state.quitRequested);
        EXPECT_EQ(fs::exists(recording()), r.kept) << r.keys;
        EXPECT_FALSE(fs::exists(protocolFolder() / "&&&&lock.&&&")) << "the folder is free again";
    });
    test::TestKit k;
    Program run(k.console, HostPlaces{tree + "/veritrax", folder(), folder()});
    k.backend.press("Enter Esc c r");
    k.backend.requestQuit();
    run.run();
    // The next start finds the work and offers it back.
    start();
    ASSERT_TRUE(p.claimWorkingFiles());
    EXPECT_TRUE(p.context().workProtocol()->recordingLeftBehind());
}

TEST_F(WorkKept, SaveAsOntoAWorkingFileIsRefused) {
    startClaimed();
    cycle("Left");  // the recording begins
    const std::string recorded = test::hostFileBytes(recording());
    const std::string refused = "│ Нельзя писать в активный протокол │";
    for (const char* name : {"protocol\\&&&&&&&&.&&&", "PROTOCOL\\&&&&LOCK.&&&"}) {
        saveAs(name);
        EXPECT_TRUE(showed("Enter y", "Enter", refused)) << name;
    }
    saveAs("protocol\\&&&&redo.&&&");
    EXPECT_TRUE(showed("Enter", "Enter", refused));
    EXPECT_FALSE(fs::exists(protocolFolder() / "&&&&redo.&&&"));
    EXPECT_EQ(test::hostFileBytes(recording()), recorded);
    EXPECT_TRUE(t.backend.scriptDone());
}

TEST_F(WorkKept, SaveAsOntoALinkAsksBeforeWritingWhereItLeads) {
    startClaimed();
    cycle("Left");
    const fs::path victim = work.path() / "elsewhere.prt";
    test::putHostFile(work.path(), "elsewhere.prt", "kept\r\n");
    fs::create_symlink(victim, work.path() / "link.prt");
    const std::string question = "│ Имя - ссылка на файл " + victim.string() + ". Писать в него ? │";
    saveAs("link.prt");
    EXPECT_TRUE(showed("Enter", "n Esc", question));
    EXPECT_EQ(test::hostFileBytes(victim), "kept\r\n");
    saveAs("link.prt");
    cycle("Enter y y");
    EXPECT_EQ(test::hostFileBytes(victim), test::hostFileBytes(recording()));
    EXPECT_TRUE(fs::is_symlink(work.path() / "link.prt"));
    EXPECT_FALSE(p.context().session.flags.derivationChanged);
    EXPECT_TRUE(t.backend.scriptDone());
}

// The recording cannot begin (its name taken by a folder after the claim),
// then cannot go on (every write fails): each is said once, and Save as
// still keeps the derivation, without its history.
TEST_F(WorkKept, ARecordingThatStopsIsReportedAndTheWorkStaysSavable) {
    startClaimed();
    cycle("Left");
    p.context().session.protocol().StopRecording();  // as Open and New stop it
    fs::remove(recording());
    fs::create_directory(recording());
    p.context().session.flags.derivationChanged = true;
    EXPECT_TRUE(showed("", "Enter Left", "│ Протокол остановлен: ошибка записи 21 │"));
    EXPECT_FALSE(p.context().session.protocol().recording());
    cycle("Left");  // told once: no box waits for a key
    saveAs("kept.prt");
    EXPECT_TRUE(showed("Enter", "Enter", "│ Протокол не записывался: вывод сохранен без протокола │"));
    const std::string kept = test::hostFileBytes(work.path() / "kept.prt");
    EXPECT_NE(kept.find("\r\n \r\n"), std::string::npos) << "the end group of a tree file";
    EXPECT_FALSE(p.context().session.flags.derivationChanged);

    fs::remove(recording());
    cycle("Left");
    EXPECT_TRUE(p.context().session.protocol().recording()) << "the recording begins again as soon as it can";
    p.context().files.faults().writesBeforeFailure = 0;
    cycle("Esc c r");  // its record cannot be written: the recording stops
    EXPECT_FALSE(p.context().session.protocol().recording());
    EXPECT_TRUE(showed("", "Enter Left", "│ Протокол остановлен: ошибка записи 5 │"));
    p.context().files.faults() = {};
    cycle("Left");
    EXPECT_TRUE(p.context().session.protocol().recording());
    EXPECT_TRUE(t.backend.scriptDone());
}

TEST_F(WorkKept, AReadOnlyFileIsReplacedOnlyWhenTheUserSaysSo) {
    startClaimed();
    cycle("Left");
    const fs::path file = work.path() / "ro.prt";
    test::putHostFile(work.path(), "ro.prt", "kept\r\n");
    fs::permissions(file, fs::perms(0444));
    const std::string question = "│ Файл только для чтения. Заменить его ? │";
    saveAs("ro.prt");
    EXPECT_TRUE(showed("Enter", "n Esc", question));
    EXPECT_EQ(test::hostFileBytes(file), "kept\r\n");
    saveAs("ro.prt");
    cycle("Enter y y");
    EXPECT_EQ(test::hostFileBytes(file), test::hostFileBytes(recording()));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0444)) << "the file stays read-only";

    // The configuration: Save Config asks as well.
    const fs::path config = work.path() / "veritrax.cfg";
    test::putHostFile(work.path(), "veritrax.cfg", "[Files]\r\n");
    fs::permissions(config, fs::perms(0444));
    EXPECT_TRUE(showed("Esc t c", "n", "│ Файл veritrax.cfg только для чтения. Заменить его ? │"));
    EXPECT_EQ(test::hostFileBytes(config), "[Files]\r\n");
    cycle("Esc t c y");
    EXPECT_NE(test::hostFileBytes(config).find("[Preferences]"), std::string::npos);
    // Saved elsewhere (as a system installation saves the user's own), the
    // file asked about is the one written.
    test::putHostFile(work.path(), "user.cfg", "[Files]\r\n");
    fs::permissions(work.path() / "user.cfg", fs::perms(0444));
    p.configFileForTests() = "user.cfg";
    EXPECT_TRUE(showed("Esc t c", "n", "│ Файл user.cfg только для чтения. Заменить его ? │"));
    EXPECT_EQ(test::hostFileBytes(work.path() / "user.cfg"), "[Files]\r\n");
    EXPECT_TRUE(t.backend.scriptDone());
}

TEST_F(WorkKept, APlantedWorkingFileEndsTheRunWithAMessage) {
    const fs::path victim = work.path() / "victim";
    test::putHostFile(work.path(), "victim", "secret");
    fs::create_symlink(victim, recording());
    t.backend.press("Enter");
    const std::size_t shot = t.backend.snapshots().size();
    t.backend.snapshot();
    t.backend.press("Enter");
    p.run();
    EXPECT_TRUE(p.refusedStart());
    bool named = false;
    for (const std::string& r : t.backend.snapshots().at(shot).textRows())
        named = named || r.find("Рабочий файл - ссылка или не обычный файл: protocol\\&&&&&&&&.&&&") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(test::hostFileBytes(victim), "secret");
    EXPECT_TRUE(fs::is_symlink(recording()));
}

}  // namespace
}  // namespace vtx
