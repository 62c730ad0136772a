// The protocol: the recording file as a recording starts, the records the
// commands write, reading records back whole (and the faults of records that
// cannot be), and replaying a recording into a fresh engine, which must give
// the derivation, and the recording, that typing gave.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "files/derivation_reader.h"
#include "files/derivation_writer.h"
#include "files/engine_protocol.h"
#include "files/files_fixture.h"
#include "files/line_index.h"
#include "files/protocol_reader.h"
#include "files/protocol_recorder.h"
#include "files/replay_driver.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

constexpr const char* kRecording = "protocol\\&&&&&&&&.&&&";

struct ReplayYes : OpenDecisions {
    bool readOtherLogic(std::string_view) override { return true; }
    bool startProtocol() override { return true; }
};

// A logic whose protocol is the recorder.
struct Recorded {
    std::unique_ptr<Logic> logic;
    ProtocolRecorder recorder;
    Recorded(std::unique_ptr<Logic> l, FileSystem& files) : logic(std::move(l)), recorder(files, logic->switches) {
        logic->setProtocol(std::make_unique<RecorderProtocol>(recorder, logic->fc));
    }
};

class Protocol : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        std::filesystem::create_directories(home / "protocol");
    }

    std::string recording() { return bytesOf("protocol/&&&&&&&&.&&&"); }

    // The file after its end group.
    std::string recordsOf(const std::string& bytes) {
        std::size_t at = bytes.find("\r\nprotocol\r\n");
        EXPECT_NE(at, std::string::npos);
        return bytes.substr(at + 12 + 2 * 14 - 4 + 12 + 3);
    }

    // Replays a file into a logic that records what it replays.
    ReplayStepResult replay(Recorded& into, const char* name, ReplayOptions options = {},
                            std::optional<ReplayFault>* fault = nullptr) {
        HostFile file = files->openForReading(name);
        NumberedLines lines(file);
        ReplayYes yes;
        ReadOutcome outcome = ReadDerivation(lines, into.logic->engine, yes);
        EXPECT_EQ(outcome.status, ReadOutcome::Status::Read) << describe(outcome.fault);
        EXPECT_TRUE(outcome.replay);
        EXPECT_TRUE(into.recorder.start(kRecording, into.logic->engine));
        ProtocolReader reader(lines);
        EngineReplayTarget target(*into.logic);
        ReplayDriver driver(reader, into.logic->engine, target, options);
        ReplayStepResult result = driver.run();
        if (fault) *fault = driver.fault();
        return result;
    }
};

TEST_F(Protocol, RecordingFileRightAfterStart) {
    nec->problem({"R(a)"}, "P(a) ∨ Q(a)");  // neither alternative closes at once
    ASSERT_TRUE(WriteDerivation(*files, "tree.prt", nec->engine).ok());
    std::vector<std::string> lines = linesOf(bytesOf("tree.prt"));
    lines[lines.size() - 13] = "protocol";

    ProtocolRecorder recorder(*files, nec->switches);
    ASSERT_TRUE(recorder.start(kRecording, nec->engine));
    EXPECT_EQ(recording(), crlf(lines) + "O\r\nF\r\n");
    EXPECT_TRUE(recorder.recording());
    EXPECT_EQ(recorder.stepCounter, 2);

    // The switches as they stand, and one "D" for every level left.
    nec->apply(OrIBack);
    nec->enter(1);
    nec->switches.generalizeOn = nec->switches.autoMinimize = true;
    ASSERT_TRUE(recorder.start(kRecording, nec->engine));
    EXPECT_EQ(nec->d.currentOwner(), &nec->d.derivationRoot);
    std::string bytes = recording();
    const std::string end = crlf({"protocol", std::string(1, '\0'), "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                  "G", "A", "D"});
    ASSERT_GT(bytes.size(), end.size());
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);

    recorder.stop();
    EXPECT_FALSE(recorder.recording());
    bytes = recording();
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "S\r\n");
}

TEST_F(Protocol, CommandsWriteTheirRecords) {
    Recorded r(fresh(), *files);
    Logic& l = *r.logic;
    l.problem({"∀ x P(x)"}, "∃ y P(y)");
    ASSERT_TRUE(r.recorder.start(kRecording, l.engine));
    const std::size_t start = recording().size();
    l.apply(ExITerm, {}, {"a"});
    l.enter(1);
    l.apply(AllETerm, {9}, {"a"});  // no such line: nothing recorded
    l.apply(AllETerm, {2}, {"a"});
    // Written and handed to the host at once.
    const std::string soFar = recording().substr(start);
    l.leave();
    r.recorder.checkpoint("Lable");
    l.d.renumberLines();
    r.recorder.renumbered();
    r.recorder.stop();
    ASSERT_TRUE(l.shown.empty());
    const std::string expected =
        "R\r\n24\r\n0\r\n1\r\nt\r\n\3\r\na\r\n"
        "I\r\n1\r\n"
        "R\r\n20\r\n2\r\n0\r\n1\r\nt\r\n\3\r\na\r\n";
    EXPECT_EQ(soFar, expected);
    EXPECT_EQ(recording().substr(start), expected + "D\r\nM\r\nLable\r\nN\r\nS\r\n");
    EXPECT_EQ(r.recorder.stepCounter, 2 + 2 + 1 + 1);
    EXPECT_FALSE(r.recorder.writeFailed());
}

TEST_F(Protocol, RecordsReadBackWhole) {
    auto record = [](char letter) {
        ProtocolRecord r;
        r.letter = letter;
        return r;
    };
    std::vector<ProtocolRecord> records;
    for (char c : std::string("NZGOAFD")) records.push_back(record(c));
    records.push_back(record('I'));
    records.back().number = 65535;
    records.push_back(record('M'));
    records.back().label = "checkpoint = here \\";
    records.push_back(record('R'));
    records.back().rule = {11, {2, 7}, {{"t", 3, "f(x)"}, {"A", 8, ""}, {"A", 2, "x \xFF\x82 y"}}, {}};
    records.push_back(record('R'));
    OccurrenceFlags flags{};
    flags[0] = flags[63] = true;
    records.back().rule = {3, {}, {}, {flags, flags}};
    records.push_back(record('R'));
    records.back().rule = {999, {}, {}, {}};

    std::string text;
    for (const ProtocolRecord& r : records) text += recordText(r);
    put("records", text + "S\r\nN\r\n");
    HostFile file = files->openForReading("records");
    NumberedLines lines(file);
    ProtocolReader reader(lines);
    int fileLine = 1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        ProtocolItem item = reader.next();
        ASSERT_TRUE(std::holds_alternative<ProtocolRecord>(item)) << i;
        ProtocolRecord expected = records[i];
        expected.recordNumber = int(i) + 1;
        expected.fileLine = fileLine;
        EXPECT_EQ(std::get<ProtocolRecord>(item), expected) << i;
        fileLine += int(linesOf(recordText(records[i])).size());
    }
    ProtocolItem end = reader.next();
    ASSERT_TRUE(std::holds_alternative<ProtocolEnd>(end));
    EXPECT_TRUE(std::get<ProtocolEnd>(end).stopRecord);
    EXPECT_TRUE(std::holds_alternative<ProtocolEnd>(reader.next()));  // nothing after "S" is read
}

// A line that is no record letter is skipped, and each line after it is
// read as a letter line of its own; the end of the file ends the protocol.
TEST_F(Protocol, LinesThatAreNoRecordLetterArePassedOver) {
    struct Case {
        std::string text;
        std::string letters;  // the records read
        bool stopRecord;
    };
    const Case cases[] = {
        {"N\r\nX\r\n", "N", false},
        {"r\r\n\r\nNN\r\nG\r\nS\r\n", "G", true},
        {"X\r\n5\r\nabc\r\nI\r\n7\r\nS\r\n", "I", true},
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        put("records", c.text);
        HostFile file = files->openForReading("records");
        NumberedLines lines(file);
        ProtocolReader reader(lines);
        std::string letters;
        ProtocolItem item = reader.next();
        for (; std::holds_alternative<ProtocolRecord>(item); item = reader.next())
            letters += std::get<ProtocolRecord>(item).letter;
        EXPECT_EQ(letters, c.letters);
        ASSERT_TRUE(std::holds_alternative<ProtocolEnd>(item));
        EXPECT_EQ(std::get<ProtocolEnd>(item).stopRecord, c.stopRecord);
    });
}

TEST_F(Protocol, RecordsThatCannotBeRead) {
    const std::string letters63(63, 'a');
    struct Case {
        std::string text;
        RecordFaultKind kind;
        int record, line;
    };
    const std::vector<Case> cases = {
        {"R\r\n2\r\n5\r\n", RecordFaultKind::Truncated, 1, 4},
        {"R\r\n", RecordFaultKind::Truncated, 1, 2},
        {"G\r\nR\r\n2\r\n0\r\n2\r\nt\r\n\3\r\na\r\n", RecordFaultKind::Truncated, 2, 9},
        {"I\r\n", RecordFaultKind::Truncated, 1, 2},
        {"M\r\n", RecordFaultKind::Truncated, 1, 2},
        {"R\r\nabc\r\n", RecordFaultKind::BadNumber, 1, 2},
        {"R\r\n-1\r\n", RecordFaultKind::BadNumber, 1, 2},
        {"I\r\n-3\r\n", RecordFaultKind::BadNumber, 1, 2},
        {"I\r\n70000\r\n", RecordFaultKind::BadNumber, 1, 2},
        {"R\r\n2\r\n0\r\n101\r\n", RecordFaultKind::BadNumber, 1, 4},
        {"R\r\n2\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n0\r\n0\r\n",
         RecordFaultKind::BadNumber, 1, 15},
        {"R\r\n2\r\n0\r\n1\r\nt\r\n33\r\nx\r\n", RecordFaultKind::BadCategory, 1, 6},
        {"R\r\n2\r\n0\r\n1\r\nt\r\n\x0A\r\nx\r\n", RecordFaultKind::BadCategory, 1, 6},
        {"R\r\n2\r\n0\r\n0\r\n" + letters63 + "\r\n", RecordFaultKind::BadLetterLine, 1, 5},
        {"R\r\n2\r\n0\r\n0\r\n" + letters63 + "c\r\n", RecordFaultKind::BadLetterLine, 1, 5},
        {"R\r\n2\r\n0\r\n0\r\n" + letters63 + "aa\r\n", RecordFaultKind::BadLetterLine, 1, 5},
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        put("records", c.text);
        HostFile file = files->openForReading("records");
        NumberedLines lines(file);
        ProtocolReader reader(lines);
        ProtocolItem item = reader.next();
        while (std::holds_alternative<ProtocolRecord>(item)) item = reader.next();
        ASSERT_TRUE(std::holds_alternative<RecordFault>(item));
        RecordFault f = std::get<RecordFault>(item);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.recordNumber, c.record);
        EXPECT_EQ(f.fileLine, c.line);
        EXPECT_TRUE(std::holds_alternative<RecordFault>(reader.next()));
    });
}

// Typed with the recording on, then the recording replayed into a fresh
// engine that records too: the same derivation, the same recording file.
TEST_F(Protocol, ReplayGivesWhatTypingGave) {
    struct Case {
        const char* name;
        std::vector<const char*> premises;
        const char* goal;
        std::function<void(Logic&, ProtocolRecorder&)> work;
    };
    const std::vector<Case> cases = {
        {"nested subderivations", {"∃ x P(x)"}, "∃ y P(y)",
         [](Logic& l, ProtocolRecorder&) {
             l.apply(ExE, {2});
             l.enter(1);
             l.apply(ExITerm, {}, {"x"});
             l.leave();
         }},
        {"two subderivations, an alternative, renumbered", {"P(a) ∨ Q(a)"}, "Q(a) ∨ P(a)",
         [](Logic& l, ProtocolRecorder& r) {
             l.apply(OrE, {2});
             l.enter(4);
             l.apply(OrIBack);
             l.leave();
             l.enter(1);
             l.apply(OrI1, {10}, {"P(a)"});
             l.leave();
             l.d.renumberLines();
             r.renumbered();
         }},
        {"generalization and a temporary name", {"∀ x (P(x) ⊃ Q(x))", "P(b)"}, "R(a) ⊃ Q(b)",
         [](Logic& l, ProtocolRecorder& r) {
             l.apply(ImpI);
             l.enter(1);
             l.switches.generalizeOn = true;
             r.generalization(true);
             l.apply(AllE, {2});
             l.apply(AllETerm, {2}, {"b"});
             l.apply(ImpE, {3, 9});
         }},
        {"minimised on command and automatically, renumbered", {"P(a) ∧ Q(a)", "R(a)"}, "Q(a) ∧ P(a)",
         [](Logic& l, ProtocolRecorder&) {
             l.apply(AndIBack);
             l.enter(5);
             l.apply(AndE1, {2});
             l.apply(AndE2, {2});
             l.leave();
             l.setAutoMinimize(true);
             l.enter(1);
             l.apply(AndE2, {2});
             l.apply(AndE1, {2});
             l.setAutoMinimize(false);
             l.minimiseCommand();
             l.renumberCommand();
             EXPECT_EQ(l.dump(false).find("R(a)"), std::string::npos) << l.dump(false);
         }},
        {"a witness substituted", {"P(a)", "Q(b)"}, "∃ x ∃ y (P(x) ∧ Q(y))",
         [](Logic& l, ProtocolRecorder&) {
             l.apply(ExI);
             l.enter(1);
             l.apply(ExI);
             l.enter(5);
             l.script.globalValues.typed = {{"T1", "a"}, {"T2", "b"}};
             l.apply(SubstFree);
             l.apply(AndI, {2, 3});
             EXPECT_FALSE(l.d.hasGap()) << l.dump(false);
         }},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        Recorded typed(fresh(), *files);
        Logic& l = *typed.logic;
        l.problem(c.premises, c.goal);
        ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
        c.work(l, typed.recorder);
        ASSERT_TRUE(l.shown.empty());
        typed.recorder.stop();
        const std::string recorded = recording();
        put("typed.prt", recorded);

        Recorded replayed(fresh(), *files);
        EXPECT_EQ(replay(replayed, "typed.prt"), ReplayStepResult::Ended);
        EXPECT_EQ(replayed.logic->dump(), l.dump());
        replayed.recorder.stop();
        // The new recording starts with its own switch records; the
        // replayed ones are recorded again, as their commands record them.
        std::string expected = recorded;
        const std::size_t records = expected.find("\r\nO\r\nF\r\n") + 2;
        expected.insert(records, "O\r\nF\r\n");
        EXPECT_EQ(recording(), expected);
    });
}

// The last of the 48 rule slots is a rule like any other: recorded and
// replayed, not refused as out of range.
TEST_F(Protocol, TheLastRuleSlotReplays) {
    const std::string logic = std::string(VTX_FIXTURES) + "/engine/last_slot.vtx";
    Recorded typed(fresh(logic), *files);
    Logic& l = *typed.logic;
    l.problem({"p", "p ⊃ q"}, "q");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    l.apply(48, {2, 3});
    ASSERT_FALSE(l.d.hasGap()) << l.dump(false);
    typed.recorder.stop();
    put("last.prt", recording());

    Recorded replayed(fresh(logic), *files);
    EXPECT_EQ(replay(replayed, "last.prt"), ReplayStepResult::Ended);
    EXPECT_EQ(replayed.logic->dump(), l.dump());
}

// The occurrence flags go into the record, one line per choice, and a
// replay takes them from there: the same derivation, the same recording.
TEST_F(Protocol, OccurrenceChoicesReplayed) {
    const std::string eq = std::string(VTX_BINARY_DIR) + "/install/logd/eq.vtx";
    Recorded typed(fresh(eq), *files);
    Logic& l = *typed.logic;
    l.problem({"a = b"}, "f(b) = f(a)");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    l.apply(40, {}, {"f(a)"});
    l.script.occurrences.choices = {{1}};
    l.apply(41, {2, 4});
    ASSERT_TRUE(l.shown.empty());
    EXPECT_FALSE(l.d.hasGap()) << l.dump(false);
    typed.recorder.stop();
    const std::string recorded = recording();
    const std::string flags = "b" + std::string(63, 'a');
    EXPECT_NE(recorded.find("R\r\n41\r\n2\r\n4\r\n0\r\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\r\n" + flags + "\r\nS\r\n"), std::string::npos) << recorded;
    put("typed.prt", recorded);

    Recorded replayed(fresh(eq), *files);
    EXPECT_EQ(replay(replayed, "typed.prt"), ReplayStepResult::Ended);
    EXPECT_EQ(replayed.logic->dump(), l.dump());

    // The same record with the second occurrence chosen gives another line.
    std::string other = recorded;
    other.replace(other.find(flags), 64, "ab" + std::string(62, 'a'));
    put("other.prt", other);
    Recorded again(fresh(eq), *files);
    replay(again, "other.prt");
    EXPECT_NE(again.logic->dump(false).find("f(a) = f(a)"), std::string::npos) << again.logic->dump(false);
}

// ∃-introduction forward in a replay: the recorded variable and flags are
// checked as typed ones, so a protocol cannot make the new quantifier
// capture a variable that stays free in the line.
TEST_F(Protocol, ARecordedExistsIntroductionIsCheckedToo) {
    Recorded typed(fresh(), *files);
    Logic& l = *typed.logic;
    l.problem({"P(a, x)"}, "∃y P(y, x)");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    l.script.occurrences.choices = {{1}};
    l.apply(42, {2}, {"y", "a"});
    ASSERT_TRUE(l.shown.empty());
    EXPECT_FALSE(l.d.hasGap()) << l.dump(false);
    typed.recorder.stop();
    std::string recorded = recording();
    const std::string variable = "x\r\n\5\r\ny\r\n";
    ASSERT_NE(recorded.find(variable), std::string::npos) << recorded;
    put("typed.prt", recorded);
    Recorded replayed(fresh(), *files);
    EXPECT_EQ(replay(replayed, "typed.prt"), ReplayStepResult::Ended);
    EXPECT_EQ(replayed.logic->dump(), l.dump());

    recorded.replace(recorded.find(variable), variable.size(), "x\r\n\5\r\nx\r\n");
    put("captured.prt", recorded);
    Recorded captured(fresh(), *files);
    ReplayOptions stopping;
    stopping.stopOnFailedApplication = true;
    EXPECT_EQ(replay(captured, "captured.prt", stopping), ReplayStepResult::Stopped);
    EXPECT_EQ(captured.logic->dump(false).find("∃ x"), std::string::npos) << captured.logic->dump(false);
}

// A recorded value is checked as a typed one: a protocol cannot put in a
// variable that a quantifier around the temporary variable binds.
TEST_F(Protocol, ARecordedGlobalValueIsCheckedToo) {
    Recorded typed(fresh(), *files);
    Logic& l = *typed.logic;
    l.problem({"∀ y R(y, y)"}, "∃ x ∀ y R(x, y)");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    l.apply(ExI);
    l.script.globalValues.typed = {{"T1", "a"}};
    l.apply(SubstFree);
    ASSERT_TRUE(l.shown.empty());
    typed.recorder.stop();
    std::string recorded = recording();
    const std::string value = "T1\r\n\3\r\na\r\n";
    ASSERT_NE(recorded.find(value), std::string::npos) << recorded;
    put("typed.prt", recorded);
    Recorded replayed(fresh(), *files);
    EXPECT_EQ(replay(replayed, "typed.prt"), ReplayStepResult::Ended);
    EXPECT_EQ(replayed.logic->dump(), l.dump());

    recorded.replace(recorded.find(value), value.size(), "T1\r\n\3\r\ny\r\n");
    put("captured.prt", recorded);
    Recorded captured(fresh(), *files);
    std::optional<ReplayFault> fault;
    ReplayOptions stopping;
    stopping.stopOnFailedApplication = true;
    EXPECT_EQ(replay(captured, "captured.prt", stopping, &fault), ReplayStepResult::Stopped);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->choice, ReplayChoiceFault::EntryDoesNotFit);
    EXPECT_EQ(captured.logic->dump(false).find("R(y,y)) ["), std::string::npos) << captured.logic->dump(false);
    EXPECT_NE(captured.logic->dump(false).find("T1"), std::string::npos) << captured.logic->dump(false);
}

TEST_F(Protocol, ReplayStopsAtTheFirstFault) {
    Recorded typed(fresh(), *files);
    Logic& l = *typed.logic;
    l.problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a) ∨ R(a)");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    const std::string start = recording();
    const int recordLine = int(linesOf(start).size());  // the first record's line
    struct Case {
        const char* name;
        std::string records;
        int error;
        int record;
        int line;
    };
    const std::vector<Case> cases = {
        {"rule 999", "R\r\n2\r\n2\r\n3\r\n0\r\n0\r\nR\r\n999\r\n0\r\n0\r\nN\r\n", err::BadRuleInProtocol, 4, 7},
        {"an empty slot", "R\r\n2\r\n2\r\n3\r\n0\r\n0\r\nR\r\n40\r\n0\r\n0\r\n", err::BadRuleInProtocol, 4, 7},
        {"no such line", "R\r\n2\r\n2\r\n3\r\n0\r\n0\r\nI\r\n77\r\nN\r\n", err::NoSubderivationEntry, 4, 7},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        put("faulty.prt", start + c.records);
        Recorded replayed(fresh(), *files);
        std::optional<ReplayFault> fault;
        EXPECT_EQ(replay(replayed, "faulty.prt", {}, &fault), ReplayStepResult::Stopped);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->error, c.error);
        EXPECT_EQ(fault->recordNumber, c.record);
        EXPECT_EQ(fault->fileLine, recordLine + c.line);
        // The application before the fault was made; nothing after it.
        const DerivationLine* q = replayed.logic->d.lineNumbered(5);
        ASSERT_TRUE(q);
        EXPECT_EQ(internalToUtf8(formulaText(replayed.logic->fc.printer, q->formula)), "Q(a)");
        EXPECT_EQ(replayed.recorder.stepCounter, 2 + 2 + 1);
    });
    EXPECT_EQ(describe(ReplayFault{ReplayFaultKind::BadRule, 4, 20, 29, std::nullopt, ReplayChoiceFault::None}),
              "record 4 (line 20): error 29, no such rule");
}

TEST_F(Protocol, AFailedApplicationGoesOnOrStops) {
    Recorded typed(fresh(), *files);
    Logic& l = *typed.logic;
    l.problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a)");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    // Premise line 9 does not exist; then a good application, then one
    // whose value is for another name.
    put("failing.prt", recording() + "R\r\n2\r\n9\r\n3\r\n0\r\n0\r\nR\r\n2\r\n2\r\n3\r\n0\r\n0\r\n");
    Recorded goesOn(fresh(), *files);
    EXPECT_EQ(replay(goesOn, "failing.prt"), ReplayStepResult::Ended);
    EXPECT_FALSE(goesOn.logic->d.hasGap());

    Recorded stops(fresh(), *files);
    std::optional<ReplayFault> fault;
    ReplayOptions checking;
    checking.stopOnFailedApplication = true;
    EXPECT_EQ(replay(stops, "failing.prt", checking, &fault), ReplayStepResult::Stopped);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, ReplayFaultKind::ApplicationFailed);
    EXPECT_EQ(fault->choice, ReplayChoiceFault::PremiseNotFound);
    EXPECT_EQ(fault->recordNumber, 3);
    EXPECT_TRUE(stops.logic->d.hasGap());

    l.problem({"∀ x P(x)"}, "P(a)");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    put("other.prt", recording() + "R\r\n20\r\n2\r\n0\r\n1\r\ns\r\n\3\r\na\r\n");
    Recorded wrongName(fresh(), *files);
    EXPECT_EQ(replay(wrongName, "other.prt", checking, &fault), ReplayStepResult::Stopped);
    EXPECT_EQ(fault->choice, ReplayChoiceFault::EntryDoesNotFit);
}

// Step by step: a question before each record; Esc leaves the derivation
// as it was before that record.
TEST_F(Protocol, StepByStepAsksFirst) {
    struct Questions : ReplayQuestions {
        std::vector<std::string> asked;
        std::string declineAt;
        bool confirm(std::string_view q) override {
            asked.push_back(internalToUtf8(q));
            return asked.back() != declineAt;
        }
    };
    Recorded typed(fresh(), *files);
    Logic& l = *typed.logic;
    l.problem({"P(a)"}, "Q(a) ⊃ P(a)");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    l.apply(ImpI);
    l.enter(1);
    typed.recorder.checkpoint("Вот"_cp866);
    l.leave();
    typed.recorder.stop();
    put("steps.prt", recording());

    Questions questions;
    questions.declineAt = "Буду выходить из подвывода";
    Recorded replayed(fresh(), *files);
    HostFile file = files->openForReading("steps.prt");
    NumberedLines lines(file);
    ReplayYes yes;
    ASSERT_EQ(ReadDerivation(lines, replayed.logic->engine, yes).status, ReadOutcome::Status::Read);
    ProtocolReader reader(lines);
    EngineReplayTarget target(*replayed.logic);
    ReplayOptions options;
    options.questions = &questions;
    ReplayDriver driver(reader, replayed.logic->engine, target, options);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(driver.step(), ReplayStepResult::Continue) << i;
    EXPECT_EQ(driver.step(), ReplayStepResult::Checkpoint);
    EXPECT_EQ(internalToUtf8(driver.checkpointLabel()), "Вот");
    const std::string before = replayed.logic->dump();
    EXPECT_EQ(driver.step(), ReplayStepResult::Declined);
    EXPECT_EQ(replayed.logic->dump(), before);
    EXPECT_EQ(questions.asked,
              (std::vector<std::string>{"Буду выключать генерализацию", "Буду выключать автоматическую минимизацию",
                                        "Буду использовать правило ImpI", "Буду входить в подвывод со строки 1",
                                        "Буду выходить из подвывода"}));

    // Enter in step mode: the rest runs without questions.
    Recorded again(fresh(), *files);
    HostFile second = files->openForReading("steps.prt");
    NumberedLines secondLines(second);
    ASSERT_EQ(ReadDerivation(secondLines, again.logic->engine, yes).status, ReadOutcome::Status::Read);
    ProtocolReader secondReader(secondLines);
    EngineReplayTarget secondTarget(*again.logic);
    ReplayDriver stepThenRun(secondReader, again.logic->engine, secondTarget, options);
    questions.asked.clear();
    questions.declineAt.clear();
    ASSERT_EQ(stepThenRun.step(), ReplayStepResult::Continue);
    stepThenRun.setQuestions(nullptr);
    EXPECT_EQ(stepThenRun.run(), ReplayStepResult::Ended);
    EXPECT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(again.logic->dump(false), typed.logic->dump(false));
}

}  // namespace
}  // namespace vtx::testing

namespace vtx::testing {
namespace {

// The index answers as the walks do, also after the numbers changed and
// after lines went away.
TEST_F(Protocol, LineIndexFollowsTheDerivation) {
    nec->problem({"P(a) ∨ Q(a)"}, "Q(a) ∨ P(a)");
    nec->apply(OrE, {2});
    LineIndex index(nec->d);
    EXPECT_EQ(index.anywhere(7), nec->d.lineNumbered(7));
    EXPECT_EQ(index.reachable(7), nullptr);  // inside a subderivation
    EXPECT_EQ(index.reachable(2), nec->d.lineNumbered(2));
    nec->d.renumberLines();
    for (int n = 1; n < nec->d.lineCounter; ++n) {
        EXPECT_EQ(index.anywhere(n), nec->d.lineNumbered(n)) << n;
        DerivationLine* l = nec->d.lineNumbered(n);
        EXPECT_EQ(index.reachable(n), l->reachable() ? l : nullptr) << n;
    }
    DerivationLine* gone = nec->d.lineNumbered(2);
    nec->d.setCurrent(gone);
    nec->d.unlinkCurrent();
    EXPECT_EQ(index.anywhere(2), nullptr);
    EXPECT_EQ(index.reachable(2), nullptr);
}

}  // namespace
}  // namespace vtx::testing

namespace vtx::testing {
namespace {

TEST_F(Protocol, FailuresOfTheRecordingFileAreKnown) {
    nec->problem({"P(a)"}, "Q(a)");
    ProtocolRecorder recorder(*files, nec->switches);
    ASSERT_TRUE(recorder.start(kRecording, nec->engine));
    recorder.renumbered();
    const std::string before = recording();

    // A new recording that cannot be put in place leaves the old one.
    recorder.close();
    files->faults().failRename = true;
    EXPECT_FALSE(recorder.start(kRecording, nec->engine));
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recording(), before);
    files->faults() = FaultInjection{};
    EXPECT_FALSE(recorder.start("nowhere\\&&&&&&&&.&&&", nec->engine));
    EXPECT_FALSE(recorder.recording());

    // A record that cannot be written is known.
    ASSERT_TRUE(recorder.start(kRecording, nec->engine));
    EXPECT_FALSE(recorder.writeFailed());
    files->faults().writesBeforeFailure = 0;
    recorder.generalization(true);
    EXPECT_TRUE(recorder.writeFailed());
    EXPECT_EQ(recorder.stepCounter, 3);
}

}  // namespace
}  // namespace vtx::testing

namespace vtx::testing {
namespace {

// Random damage to the records of a real recording: every replay ends,
// at the end or at a fault, and leaves a derivation whose counts agree.
TEST_F(Protocol, RandomlyDamagedRecords) {
    Recorded typed(fresh(), *files);
    Logic& l = *typed.logic;
    l.problem({"P(a) ∨ Q(a)", "∀ x P(x)"}, "Q(a) ∨ P(a)");
    ASSERT_TRUE(typed.recorder.start(kRecording, l.engine));
    l.apply(OrE, {2});
    l.enter(5);
    l.apply(OrIBack);
    l.leave();
    l.enter(1);
    l.apply(AllETerm, {3}, {"a"});
    l.apply(OrI1, {11}, {"P(a)"});
    l.leave();
    typed.recorder.checkpoint("Lable");
    typed.recorder.stop();
    ASSERT_TRUE(l.shown.empty());
    ASSERT_FALSE(l.d.hasGap()) << l.dump();
    const std::string good = recording();
    const std::size_t records = good.find("\r\nO\r\nF\r\n") + 2;
    int ended = 0, stopped = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        std::string bytes = good;
        for (int c = 0; c < 1 + int(random() % 3); ++c) {
            std::size_t at = records + random() % (bytes.size() - records);
            switch (random() % 4) {
                case 0: bytes[at] = "RIDNMSGOAFZ0123456789\3ab\\"[random() % 25]; break;
                case 1: bytes.erase(at, 1 + random() % 6); break;
                case 2: bytes.insert(at, std::string(1, "\r\n19R"[random() % 5])); break;
                default: bytes.resize(std::max(records, at)); break;
            }
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        put("damaged.prt", bytes);
        Recorded replayed(fresh(), *files);
        ReplayOptions options;
        options.stopOnFailedApplication = seed % 2 == 0;
        std::optional<ReplayFault> fault;
        ReplayStepResult result = replay(replayed, "damaged.prt", options, &fault);
        ASSERT_TRUE(result == ReplayStepResult::Ended || result == ReplayStepResult::Stopped);
        EXPECT_EQ(result == ReplayStepResult::Stopped, fault.has_value());
        (result == ReplayStepResult::Ended ? ended : stopped)++;
        replayed.logic->expectGapCounts();
        replayed.recorder.stop();
    }
    EXPECT_GT(ended, 10);
    EXPECT_GT(stopped, 10);
}

}  // namespace
}  // namespace vtx::testing
