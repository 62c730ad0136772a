// Writing derivation files and reading them back: the exact bytes of a small
// derivation, round trips of real derivations in nec.vtx (nested and
// alternative subderivations, open goals, temporary names, escaped texts),
// and a rewrite that fails leaving the old file as it was.
#include <gtest/gtest.h>

#include "files/derivation_reader.h"
#include "files/derivation_writer.h"
#include "files/files_fixture.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

// A logic of our own with three axioms, an infix "=" and one rule R.
constexpr std::string_view kSmallLogic =
    "[Title]\nName=Small\nSaveID=SMALL-1\n"
    "[Letter Sort]\nINDIV VAR=x,y\nFUNCTION=a,b\nPREDICATE=P,Q,=\nLOGICAL CONNECTIVE=\\supset\nMETAFORMULA=A,B\n"
    "[Name Table]\n\\supset,7,2,1,2\n=,6,2,1,30\n"
    "[Rule1]\nNumber=1\nName=R\nAnal=R\nRule=A \\supset B; A \\Rightarrow B\n"
    "[Axioms]\nP(a)\nQ(b)\nP(b) \\supset P(b)\n";

struct Answers : OpenDecisions {
    bool otherLogic = true;
    bool protocol = false;
    std::vector<std::string> asked;
    bool readOtherLogic(std::string_view id) override {
        asked.push_back("logic " + std::string(id));
        return otherLogic;
    }
    bool startProtocol() override {
        asked.push_back("protocol");
        return protocol;
    }
};

class DerivationFiles : public FilesFixture {
protected:
    std::unique_ptr<Logic> small() {
        put("small.vtx", kSmallLogic);
        return fresh((home / "small.vtx").string());
    }

    void write(Logic& logic, const char* name, DerivationEnd end = DerivationEnd::Tree) {
        WriteResult r = WriteDerivation(*files, name, logic.engine, end);
        ASSERT_TRUE(r.ok()) << int(r.status) << " " << r.hostError;
    }

    ReadOutcome read(Logic& logic, const char* name, Answers& answers) {
        HostFile file = files->openForReading(name);
        EXPECT_TRUE(file.isOpen()) << name;
        NumberedLines lines(file);
        return ReadDerivation(lines, logic.engine, answers);
    }

    // Written, read into a fresh engine and written again: the same bytes
    // and the same derivation.
    void expectRoundTrip(Logic& original, std::unique_ptr<Logic> copy) {
        write(original, "first.prt");
        Answers answers;
        ReadOutcome outcome = read(*copy, "first.prt", answers);
        ASSERT_EQ(outcome.status, ReadOutcome::Status::Read) << describe(outcome.fault);
        EXPECT_TRUE(answers.asked.empty());
        EXPECT_EQ(copy->dump(false), original.dump(false));
        EXPECT_EQ(copy->d.currentOwner(), &copy->d.derivationRoot);
        write(*copy, "second.prt");
        EXPECT_EQ(bytesOf("second.prt"), bytesOf("first.prt"));
    }
};

std::vector<std::string> group(char kind, std::string formula, char gap, int number, std::string justification,
                               std::vector<int> refs) {
    std::vector<std::string> lines = {std::string(1, kind), formula, std::string(1, gap), std::to_string(number),
                                      justification};
    refs.resize(kMaxReferences);
    for (int r : refs) lines.push_back(std::to_string(r));
    return lines;
}

std::string file(std::string_view id, std::vector<std::vector<std::string>> groups) {
    std::vector<std::string> lines = {std::string(id), "0", "0"};
    for (auto& g : groups) lines.insert(lines.end(), g.begin(), g.end());
    return crlf(lines);
}

TEST_F(DerivationFiles, SmallDerivationByteForByte) {
    auto logic = small();
    logic->problem({"P(a) ⊃ Q(a)", "P(a)"}, "Q(a)");
    logic->apply(1, {5, 6});
    logic->d.renumberLines();
    ASSERT_FALSE(logic->d.hasGap());
    write(*logic, "small.prt");
    // The axioms 1 to 3 are not written; ⊃ is the special symbol 0x82.
    EXPECT_EQ(bytesOf("small.prt"), file("SMALL-1", {group('\0', "P(a) \\386 Q(a) ", '\0', 4, "premise", {}),
                                                     group('\0', "P(a)", '\0', 5, "premise", {}),
                                                     group('\2', "Q(a)", '\0', 6, "R", {4, 5}),
                                                     group('\0', " ", '\0', 0, "", {})}));

    auto copy = small();
    Answers answers;
    ASSERT_EQ(read(*copy, "small.prt", answers).status, ReadOutcome::Status::Read);
    EXPECT_EQ(copy->dump(false), logic->dump(false));
    EXPECT_EQ(copy->d.lineCounter, 7);
    write(*copy, "again.prt");
    EXPECT_EQ(bytesOf("again.prt"), bytesOf("small.prt"));
}

TEST_F(DerivationFiles, OnlyAxioms) {
    auto logic = small();
    write(*logic, "axioms.prt");
    EXPECT_EQ(bytesOf("axioms.prt"), file("SMALL-1", {group('\0', " ", '\0', 0, "", {})}));
    auto copy = small();
    copy->problem({"P(a)"}, "Q(a)");
    Answers answers;
    ASSERT_EQ(read(*copy, "axioms.prt", answers).status, ReadOutcome::Status::Read);
    EXPECT_EQ(copy->dump(), logic->dump());
    EXPECT_EQ(copy->d.lineCounter, 4);
}

TEST_F(DerivationFiles, EscapedTextsSurvive) {
    auto logic = small();
    logic->problem({"a = b"}, "b = a");
    DerivationLine* premise = logic->d.lineNumbered(5);
    premise->justification.text = std::string_view("a=b\\c");
    write(*logic, "texts.prt");
    std::vector<std::string> lines = linesOf(bytesOf("texts.prt"));
    EXPECT_EQ(lines[4], "a \\061 b ");
    EXPECT_EQ(lines[7], "a\\061b\\092c");
    expectRoundTrip(*logic, small());
}

TEST_F(DerivationFiles, RoundTripsInNec) {
    struct Case {
        const char* name;
        std::function<void(Logic&)> work;
    };
    const std::vector<Case> cases = {
        {"nested subderivations, finished",
         [](Logic& l) {
             l.problem({"∃ x P(x)"}, "∃ y P(y)");
             l.apply(ExE, {2});
             l.enter(1);
             l.apply(ExITerm, {}, {"x"});
             l.leave();
         }},
        {"two subderivations, one done",
         [](Logic& l) {
             l.problem({"P(a) ∨ Q(a)"}, "Q(a) ∨ P(a)");
             l.apply(OrE, {2});
             l.enter(4);
             l.apply(OrI2, {7}, {"Q(a)"});
             l.leave();
         }},
        {"open alternatives",
         [](Logic& l) {
             l.problem({"R(a)"}, "P(a) ∨ Q(a)");
             l.apply(OrIBack);
         }},
        {"inside a subderivation, with a temporary name",
         [](Logic& l) {
             l.problem({"∀ x (P(x) ⊃ Q(x))"}, "P(b) ⊃ Q(b)");
             l.apply(ImpI);
             l.enter(1);
             l.apply(AllE, {2});
         }},
        {"generalization",
         [](Logic& l) {
             l.problem({"P(a)", "P(a) ⊃ Q(a)"}, "R(a) ⊃ Q(a)");
             l.apply(ImpI);
             l.enter(1);
             l.switches.generalizeOn = true;
             l.apply(ImpE, {2, 3});
         }},
    };
    test::forEachCase(cases, &Case::name, [&](const Case& c) {
        auto logic = fresh();
        c.work(*logic);
        ASSERT_TRUE(logic->shown.empty());
        expectRoundTrip(*logic, fresh());
    });
}

TEST_F(DerivationFiles, AskedAboutAnotherLogicAndTheProtocol) {
    nec->problem({"P(a)"}, "P(a) ∨ Q(a)");
    write(*nec, "p.prt", DerivationEnd::Protocol);
    auto other = fresh();
    other->engine.title.saveId = "OTHER-1";
    other->problem({"P(b)"}, "Q(b)");
    const std::string before = other->dump();

    Answers no;
    no.otherLogic = false;
    EXPECT_EQ(read(*other, "p.prt", no).status, ReadOutcome::Status::Declined);
    EXPECT_EQ(no.asked, std::vector<std::string>{"logic NEC-ND-1"});
    EXPECT_EQ(other->dump(), before);

    Answers yes;
    yes.protocol = true;
    ReadOutcome outcome = read(*other, "p.prt", yes);
    EXPECT_EQ(outcome.status, ReadOutcome::Status::Read);
    EXPECT_TRUE(outcome.replay);
    EXPECT_EQ(yes.asked, (std::vector<std::string>{"logic NEC-ND-1", "protocol"}));
    EXPECT_EQ(other->dump(false), nec->dump(false));

    // Lines numbered like the axioms of the logic they are read into are
    // refused: references to them could not be told apart.
    auto withAxioms = small();
    Answers any;
    outcome = read(*withAxioms, "p.prt", any);
    EXPECT_EQ(outcome.status, ReadOutcome::Status::Fault);
    EXPECT_EQ(describe(outcome.fault), "line 7: a line number used twice");
}

TEST_F(DerivationFiles, FailedRewriteLeavesTheOldFile) {
    nec->problem({"P(a)"}, "Q(a)");
    write(*nec, "keep.prt");
    const std::string old = bytesOf("keep.prt");
    nec->problem({"P(b)"}, "Q(b)");
    struct Fault {
        const char* name;
        std::function<void(FaultInjection&)> set;
        WriteStatus status;
    };
    const std::vector<Fault> faults = {
        {"a write fails", [](FaultInjection& f) { f.writesBeforeFailure = 0; }, WriteStatus::Failed},
        {"the rename fails", [](FaultInjection& f) { f.failRename = true; }, WriteStatus::Failed},
        {"the disk cannot be synced", [](FaultInjection& f) { f.failSync = true; }, WriteStatus::Failed},
        {"no file can be made", [](FaultInjection& f) { f.failCreate = true; }, WriteStatus::NoTemporaryFile},
    };
    test::forEachCase(faults, &Fault::name, [&](const Fault& f) {
        files->faults() = FaultInjection{};
        f.set(files->faults());
        EXPECT_EQ(WriteDerivation(*files, "keep.prt", nec->engine).status, f.status);
        EXPECT_EQ(bytesOf("keep.prt"), old);
        EXPECT_EQ(vtx::test::hostNames(home), (std::vector<std::string>{"keep.prt"}));
    });
    files->faults() = FaultInjection{};
    EXPECT_EQ(WriteDerivation(*files, "nofolder\\x.prt", nec->engine).status, WriteStatus::NoTemporaryFile);
}

TEST_F(DerivationFiles, WhatTheFormatCannotSayIsRefused) {
    nec->problem({"P(a)"}, "Q(a)");
    nec->d.setCurrent(nec->d.lineNumbered(3));  // the goal, last of the top level
    nec->d.openSubderivation(nec->formula("P(a)"));
    WriteResult r = WriteDerivation(*files, "owner.prt", nec->engine);
    EXPECT_EQ(r.status, WriteStatus::NotExpressible);
    EXPECT_EQ(r.lineNumber, 3);
    EXPECT_FALSE(files->fileExists("owner.prt"));

    // A line numbered 0 (the counter has gone round) would end the file.
    nec->problem({"P(a)"}, "Q(a)");
    nec->d.lineNumbered(2)->number = 0;
    EXPECT_EQ(WriteDerivation(*files, "zero.prt", nec->engine).status, WriteStatus::NotExpressible);
    EXPECT_FALSE(files->fileExists("zero.prt"));
}

}  // namespace
}  // namespace vtx::testing
