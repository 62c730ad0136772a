// vtxcheck --check: derivation files recorded here by typing proofs, then
// checked the way a grader would: complete, open, stopped, another logic,
// unverified and damaged files, the exit status, and --json read back with
// a real JSON parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "files/derivation_writer.h"
#include "files/engine_protocol.h"
#include "files/files_fixture.h"
#include "files/protocol_recorder.h"
#include "tools/derivation_check.h"
#include "tools/vtxcheck_run.h"

namespace vtx::testing {
namespace {

class CheckFiles : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        std::filesystem::create_directories(home / "protocol");
    }

    // Types a proof with the recording on and keeps the recording as `name`.
    void record(const char* name, const std::vector<const char*>& premises, const char* goal,
                const std::function<void(Logic&)>& work) {
        auto logic = fresh();
        ProtocolRecorder recorder(*files, logic->switches);
        logic->setProtocol(std::make_unique<RecorderProtocol>(recorder, logic->fc));
        logic->problem(premises, goal);
        ASSERT_TRUE(recorder.start("protocol\\&&&&&&&&.&&&", logic->engine));
        work(*logic);
        recorder.stop();
        put(name, bytesOf("protocol/&&&&&&&&.&&&"));
    }

    std::string path(const char* name) { return (home / name).string(); }

    CheckRun check(std::vector<std::string> names, bool json = false, std::vector<std::string> args = {}) {
        if (args.empty()) args = {installedNec()};
        args.push_back("--check");
        for (auto& n : names) args.push_back(path(n.c_str()));
        if (json) args.push_back("--json");
        return vtxcheckIn(home, args);
    }

    void recordAll() {
        record("complete.prt", {"P(a)", "P(a) ⊃ Q(a)", "Q(a) ⊃ R(a)"}, "R(a)", [](Logic& l) {
            l.apply(ImpE, {2, 3});
            l.apply(ImpE, {6, 4});
        });
        record("nested.prt", {"∃ x P(x)"}, "∃ y P(y)", [](Logic& l) {
            l.apply(ExE, {2});
            l.enter(1);
            l.apply(ExITerm, {}, {"x"});
            l.leave();
        });
        record("open.prt", {"P(a) ∨ Q(a)"}, "Q(a) ∨ P(a)", [](Logic& l) {
            l.apply(OrE, {2});
            l.enter(4);
            l.apply(OrI2, {7}, {"Q(a)"});
            l.leave();
        });
    }
};

TEST_F(CheckFiles, CompleteOpenAndStopped) {
    recordAll();
    CheckRun r = check({"complete.prt", "nested.prt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "complete.prt: complete\nnested.prt: complete\n");

    r = check({"complete.prt", "open.prt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "complete.prt: complete\nopen.prt: open: 1 goals (lines 9)\n");

    // A rule number that names no rule, and a premise line the proof
    // never had.
    std::string bytes = bytesOf("complete.prt");
    std::vector<std::string> lines = linesOf(bytes);
    const std::size_t first = std::size_t(std::find(lines.begin(), lines.end(), "O") - lines.begin());
    std::vector<std::string> badRule = lines, badPremise = lines;
    badRule[first + 3] = "999";
    badPremise[first + 10] = "8";  // the first premise of the second application
    put("rule.prt", crlf(badRule));
    put("premise.prt", crlf(badPremise));
    r = check({"rule.prt", "premise.prt"});
    EXPECT_EQ(r.status, 1);
    const std::string at = std::to_string(first + 3);
    EXPECT_EQ(r.out, "rule.prt: stopped at record 3 (file line " + at +
                         "): error 29 Неверное правило в протоколе\n"
                         "premise.prt: stopped at record 4 (file line " + std::to_string(first + 9) +
                         "): error 17 Правило вывода неприменимо (no reachable line has the premise's number)\n");
}

TEST_F(CheckFiles, WhatTheReplayCannotVouchFor) {
    recordAll();
    // Another logic's file is not replayed.
    std::vector<std::string> lines = linesOf(bytesOf("complete.prt"));
    lines[0] = "OTHER-2";
    put("other.prt", crlf(lines));
    // A protocol that starts from a line it did not derive.
    auto logic = fresh();
    logic->problem({"P(a)", "P(a) ⊃ Q(a)"}, "Q(a)");
    logic->apply(ImpE, {2, 3});
    ProtocolRecorder recorder(*files, logic->switches);
    ASSERT_TRUE(recorder.start("protocol\\&&&&&&&&.&&&", logic->engine));
    recorder.stop();
    put("forged.prt", bytesOf("protocol/&&&&&&&&.&&&"));
    // A tree without protocol.
    logic->problem({"P(a)"}, "P(a) ∨ Q(a)");
    ASSERT_TRUE(WriteDerivation(*files, "tree.prt", logic->engine).ok());

    CheckRun r = check({"other.prt", "forged.prt", "tree.prt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "other.prt: other logic OTHER-2\n"
              "forged.prt: unverified: the protocol starts from a derived line (line 4)\n"
              "tree.prt: open: 1 goals (lines 3) (kernel, no protocol)\n");

    put("cut.prt", bytesOf("complete.prt").substr(0, 100));
    r = check({"complete.prt", "cut.prt", "missing.prt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "complete.prt: complete\ncut.prt: damaged: line 23: the file ends too early\n"
                     "missing.prt: cannot be read\n");
}

// A tree written by Save Tree (no protocol) is judged by the kernel: the
// finished tree complete, the same tree with a forged line refused at that
// line, with its error in the diagnostics' form and in --json.
TEST_F(CheckFiles, TreeFilesAreJudgedByTheKernel) {
    auto logic = fresh();
    logic->problem({"P(a)", "P(a) ⊃ Q(a)", "Q(a) ⊃ R(a)"}, "R(a)");
    logic->apply(ImpE, {2, 3});
    logic->apply(ImpE, {6, 4});
    ASSERT_TRUE(WriteDerivation(*files, "done.prt", logic->engine).ok());
    std::vector<std::string> lines = linesOf(bytesOf("done.prt"));
    // The goal R(a) (line 5) rests on lines 6 and 4; cite 2 (P(a)) for 6.
    const std::size_t r = std::size_t(std::find(lines.begin(), lines.end(), "R(a)") - lines.begin());
    ASSERT_EQ(lines[r + 4], "6");
    std::vector<std::string> forged = lines;
    forged[r + 4] = "2";
    put("forged.prt", crlf(forged));
    // The same line claimed by a rule of another label.
    forged = lines;
    forged[r + 3] = "AndE";
    put("label.prt", crlf(forged));

    CheckRun run = check({"done.prt", "forged.prt", "label.prt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "done.prt: complete (kernel, no protocol)\n"
                       "forged.prt: refused at line 5: error 17 Правило вывода неприменимо (the line and what it "
                       "cites are no instance of a rule with this justification) (kernel, no protocol)\n"
                       "label.prt: refused at line 5: error 17 Правило вывода неприменимо (the line and what it "
                       "cites are no instance of a rule with this justification) (kernel, no protocol)\n");
    run = check({"forged.prt"}, true);
    EXPECT_NE(run.out.find("\"status\": \"refused\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"kernel\": {\"status\": \"refused\", \"open_goals\": [], \"refused\": {\"line\": 5, "
                           "\"code\": 17, \"kind\": \"not an instance\""),
              std::string::npos)
        << run.out;
}

// What a replay builds is judged by the kernel as well: a tree the replay
// calls complete and the kernel refuses (here a line changed behind the
// engine's back after the replay) is a disagreement, in the line, in
// --json and in the exit status; so is a tree that states another problem.
TEST_F(CheckFiles, AReplayTheKernelRefusesIsADisagreement) {
    recordAll();
    auto logic = fresh();
    FileCheck c = checkDerivationFile(*logic, *files, path("complete.prt"));
    ASSERT_EQ(c.status, FileCheck::Status::Complete) << checkLine(c);
    EXPECT_EQ(c.kernel.status, "complete");

    DerivationLine* goal = logic->d.lineNumbered(5);
    ASSERT_TRUE(goal) << logic->dump();
    goal->justification.text = std::string_view("AndE");
    crossCheckByKernel(*logic, c);
    EXPECT_EQ(c.status, FileCheck::Status::Disagreement);
    EXPECT_EQ(checkLine(c), path("complete.prt") +
                                ": disagreement: replay complete, kernel refused at line 5: error 17 Правило вывода "
                                "неприменимо (the line and what it cites are no instance of a rule with this "
                                "justification)");
    EXPECT_NE(checkJson(c).find("\"status\": \"disagreement\""), std::string::npos);

    goal->justification.text = std::string_view("ImpE");
    c.status = FileCheck::Status::Complete;
    c.premises.pop_back();
    crossCheckByKernel(*logic, c);
    EXPECT_EQ(c.status, FileCheck::Status::Disagreement);
    EXPECT_EQ(c.message, "replay complete, kernel complete: the tree states another problem than the file");
}

// --other-logic-yes answers the program's question about a file of another
// logic with Yes: the file is replayed in the logic given, and a rule that
// logic lacks stops it.
TEST_F(CheckFiles, OtherLogicAnsweredYes) {
    recordAll();
    record("dne.prt", {"¬¬P(a)"}, "P(a)", [](Logic& l) {
        l.apply(Reductio, {});
        l.enter(1);
        l.apply(NotE, {6, 2});
        l.leave();
    });
    const std::string intuitionistic = std::string(VTX_BINARY_DIR) + "/install/logd/int.vtx";
    CheckRun r = check({"complete.prt", "dne.prt"}, false, {intuitionistic});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "complete.prt: other logic NEC-ND-1\ndne.prt: other logic NEC-ND-1\n");

    r = check({"complete.prt", "dne.prt"}, false, {intuitionistic, "--other-logic-yes"});
    EXPECT_EQ(r.status, 1);
    // The slot of Reductio is empty in the intuitionistic logic.
    EXPECT_EQ(r.out, "complete.prt: complete\n"
                     "dne.prt: stopped at record 3 (file line 62): error 29 Неверное правило в протоколе\n");

    // In its own logic the option changes nothing.
    r = check({"complete.prt", "dne.prt"}, false, {installedNec(), "--other-logic-yes"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "complete.prt: complete\ndne.prt: complete\n");
}

TEST_F(CheckFiles, Arguments) {
    std::ostringstream out, err;
    EXPECT_EQ(runVtxcheck({installedNec(), "--check"}, out, err), 2);
    EXPECT_EQ(runVtxcheck({installedNec(), "--json"}, out, err), 2);
    EXPECT_EQ(runVtxcheck({installedNec(), "--check", "a.prt", "--formula", "P(a)"}, out, err), 2);
    EXPECT_EQ(runVtxcheck({"/no/such.vtx", "--check", "a.prt"}, out, err), 2);
    EXPECT_NE(err.str().find("cannot read /no/such.vtx"), std::string::npos);
    std::ostringstream help;
    EXPECT_EQ(runVtxcheck({"--help"}, help, err), 0);
    EXPECT_NE(help.str().find("--check FILE... [--json] [--other-logic-yes]"), std::string::npos);
    EXPECT_EQ(runVtxcheck({installedNec(), "--other-logic-yes"}, out, err), 2);
}

// The objects are read back by python3's json module; each is printed as
// "file status open_goals records applications error-code error-record".
TEST_F(CheckFiles, JsonParsesAsJson) {
    if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 with json is not installed";
    recordAll();
    std::vector<std::string> lines = linesOf(bytesOf("complete.prt"));
    const std::size_t first = std::size_t(std::find(lines.begin(), lines.end(), "O") - lines.begin());
    lines[first + 3] = "999";
    put("rule \"quoted\".prt", crlf(lines));
    CheckRun r = check({"complete.prt", "open.prt", "rule \"quoted\".prt"}, true);
    EXPECT_EQ(r.status, 1);
    put("out.json", r.out);
    const std::string script =
        "import json,sys\n"
        "for line in open(sys.argv[1], encoding='utf-8'):\n"
        "    o = json.loads(line)\n"
        "    e = o['error'] or {}\n"
        "    print(o['file'], o['status'], o['open_goals'], o['records'], o['applications'], e.get('code'),"
        " e.get('record'), e.get('message'), o['save_id'], o['premises'], o['goals'])\n";
    put("read.py", script);
    std::string command = "python3 " + path("read.py") + " " + path("out.json");
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string parsed;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) parsed += buffer;
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(parsed,
              "complete.prt complete [] 4 2 None None None NEC-ND-1 ['P(a)', 'P(a) ⊃ Q(a)', 'Q(a) ⊃ R(a)'] ['R(a)']\n"
              "open.prt open [9] 6 2 None None None NEC-ND-1 ['P(a) ∨ Q(a)'] ['Q(a) ∨ P(a)']\n"
              "rule \"quoted\".prt stopped [] 2 0 29 3 Неверное правило в протоколе NEC-ND-1 "
              "['P(a)', 'P(a) ⊃ Q(a)', 'Q(a) ⊃ R(a)'] ['R(a)']\n");
}

}  // namespace
}  // namespace vtx::testing
