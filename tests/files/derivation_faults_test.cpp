// Damaged derivation files: every one gives a fault that names its file
// line, and none of them changes the derivation it was to replace. The
// damage is made from a real file: cut after every line, single fields
// replaced by junk, and a batch of random changes (fixed seeds).
#include <gtest/gtest.h>

#include <random>

#include "files/derivation_reader.h"
#include "files/derivation_writer.h"
#include "files/files_fixture.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

struct Yes : OpenDecisions {
    bool readOtherLogic(std::string_view) override { return true; }
    bool startProtocol() override { return false; }
};

class DamagedFiles : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        // Nested subderivations, an open goal, a temporary name.
        nec->problem({"∃ x P(x)", "∀ x (P(x) ⊃ Q(x))"}, "∃ y Q(y)");
        nec->apply(ExE, {2});
        nec->enter(1);
        nec->apply(AllE, {3});
        ASSERT_TRUE(WriteDerivation(*files, "good.prt", nec->engine).ok());
        good = bytesOf("good.prt");
        goodLines = linesOf(good);

        target = fresh();
        target->problem({"P(a)"}, "P(a) ∨ Q(a)");
        target->apply(OrIBack);
        before = target->dump();
    }

    ReadOutcome readBytes(std::string_view bytes) {
        put("bad.prt", bytes);
        HostFile file = files->openForReading("bad.prt");
        NumberedLines lines(file);
        Yes yes;
        return ReadDerivation(lines, target->engine, yes);
    }

    // The file with line n (1-based) replaced.
    std::string withLine(int n, std::string text) {
        std::vector<std::string> lines = goodLines;
        lines[std::size_t(n - 1)] = std::move(text);
        return crlf(lines);
    }

    std::string good;
    std::vector<std::string> goodLines;
    std::unique_ptr<Logic> target;
    std::string before;
};

TEST_F(DamagedFiles, TheGoodFileReadsAlsoWithLineFeedsOnly) {
    EXPECT_EQ(readBytes(good).status, ReadOutcome::Status::Read);
    EXPECT_EQ(target->dump(false), nec->dump(false));
    std::string lf;
    for (const std::string& line : goodLines) lf += line + "\n";
    target = fresh();
    EXPECT_EQ(readBytes(lf).status, ReadOutcome::Status::Read);
    EXPECT_EQ(target->dump(false), nec->dump(false));
}

TEST_F(DamagedFiles, CutAfterEveryLine) {
    for (std::size_t n = 0; n < goodLines.size(); ++n) {
        std::vector<std::string> head(goodLines.begin(), goodLines.begin() + std::ptrdiff_t(n));
        ReadOutcome outcome = readBytes(crlf(head));
        ASSERT_EQ(outcome.status, ReadOutcome::Status::Fault) << n;
        EXPECT_EQ(outcome.fault.kind, FileFaultKind::Truncated) << n;
        EXPECT_EQ(outcome.fault.fileLine, int(n) + 1);
        EXPECT_EQ(target->dump(), before) << n;
    }
}

TEST_F(DamagedFiles, JunkInOneField) {
    // good.prt: header 1-3; groups from line 4 (kind 4, formula 5, gap 6,
    // number 7, justification 8, references 9-17); the second group from 18.
    ASSERT_EQ(goodLines[6], "2");
    ASSERT_EQ(goodLines[7], "premise");
    struct Case {
        int line;
        std::string text;
        FileFaultKind kind;
    };
    const std::vector<Case> cases = {
        {2, "x", FileFaultKind::BadNumber},
        {3, "70000", FileFaultKind::BadNumber},
        {4, std::string(1, '\3'), FileFaultKind::BadKind},
        {4, "0", FileFaultKind::BadKind},
        {4, "", FileFaultKind::BadKind},
        {4, std::string("\0\0", 2), FileFaultKind::BadKind},
        {6, std::string(1, '\2'), FileFaultKind::BadGap},
        {6, "1", FileFaultKind::BadGap},
        {6, std::string(1, '\1'), FileFaultKind::BadGap},  // a gap that is a formula
        {7, "two", FileFaultKind::BadNumber},
        {7, "-2", FileFaultKind::BadNumber},
        {7, "65536", FileFaultKind::BadNumber},
        {7, " 2", FileFaultKind::BadNumber},
        {8, "premisesxyz", FileFaultKind::JustificationTooLong},
        {8, "axiom", FileFaultKind::AxiomInFile},
        {5, "P(x", FileFaultKind::FormulaRejected},
        {5, "", FileFaultKind::FormulaRejected},
        // Reads, but prints as "P(@ f0,(f(v)) f(a)) ∨ P(a)", which does not.
        {5, "P@f0fvf(a)\\385P(a)", FileFaultKind::FormulaNotKept},
        {9, "40000", FileFaultKind::BadNumber},
        {9, "77", FileFaultKind::ReferenceToNoLine},
        {9, "-3", FileFaultKind::ReferenceToNoLine},
        {9, "3", FileFaultKind::ReferenceToLaterLine},
        {9, "2", FileFaultKind::ReferenceToLaterLine},  // itself
        {21, "2", FileFaultKind::NumberUsedTwice},
    };
    const auto line = [](const Case& c) { return "line " + std::to_string(c.line) + " " + c.text; };
    test::forEachCase(cases, line, [&](const Case& c) {
        ReadOutcome outcome = readBytes(withLine(c.line, c.text));
        ASSERT_EQ(outcome.status, ReadOutcome::Status::Fault);
        EXPECT_EQ(outcome.fault.kind, c.kind);
        EXPECT_EQ(outcome.fault.fileLine, c.line);
        EXPECT_EQ(target->dump(), before);
    });
    ReadOutcome outcome = readBytes(withLine(5, "P(x"));
    EXPECT_EQ(describe(outcome.fault), "line 5: a formula that does not parse (error 7)");
}

TEST_F(DamagedFiles, BrokenNesting) {
    // The end group right after an owner line, and the end group inside a
    // subderivation.
    std::vector<std::string> owner = {goodLines.begin(), goodLines.begin() + 3};
    int ownerAt = 0;
    for (std::size_t i = 3; i + 14 <= goodLines.size(); i += 14)
        if (goodLines[i] == std::string(1, '\1')) ownerAt = int(i);
    ASSERT_GT(ownerAt, 0);
    std::vector<std::string> cut(goodLines.begin(), goodLines.begin() + ownerAt + 14);
    std::vector<std::string> end(goodLines.end() - 14, goodLines.end());
    cut.insert(cut.end(), end.begin(), end.end());
    ReadOutcome outcome = readBytes(crlf(cut));
    EXPECT_EQ(outcome.fault.kind, FileFaultKind::EmptySubderivation);
    EXPECT_EQ(outcome.fault.fileLine, ownerAt + 1);

    std::vector<std::string> inside(goodLines.begin(), goodLines.begin() + ownerAt + 28);
    inside.insert(inside.end(), end.begin(), end.end());
    inside[std::size_t(ownerAt + 14)] = std::string(1, '\0');  // the first inner line is not last
    outcome = readBytes(crlf(inside));
    EXPECT_EQ(outcome.fault.kind, FileFaultKind::UnclosedSubderivation);
    EXPECT_EQ(target->dump(), before);
}

// Random damage: whatever a file becomes, reading it either fails and
// leaves the derivation alone, or builds a derivation that writes and reads
// back to the same bytes.
TEST_F(DamagedFiles, RandomDamage) {
    int faults = 0, reads = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        std::string bytes = good;
        int changes = 1 + int(random() % 3);
        for (int c = 0; c < changes; ++c) {
            std::size_t at = random() % bytes.size();
            switch (random() % 5) {
                case 0: bytes[at] = char(random() % 256); break;
                case 1: bytes.erase(at, 1 + random() % 8); break;
                case 2: bytes.insert(at, 1, "\r\n0129-\\aP(x)"[random() % 12]); break;
                case 3: bytes.resize(at); break;
                default: {
                    std::vector<std::string> lines = linesOf(bytes);
                    if (lines.size() < 2) break;
                    std::size_t l = random() % (lines.size() - 1);
                    std::swap(lines[l], lines[l + 1]);
                    bytes = crlf(lines);
                }
            }
            if (bytes.empty()) bytes = "\r\n";
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        target = fresh();
        target->problem({"P(a)"}, "Q(a)");
        before = target->dump();
        ReadOutcome outcome = readBytes(bytes);
        if (outcome.status == ReadOutcome::Status::Fault) {
            ++faults;
            EXPECT_EQ(target->dump(), before);
            EXPECT_GT(outcome.fault.fileLine, 0);
            continue;
        }
        ++reads;
        WriteResult w = WriteDerivation(*files, "out.prt", target->engine);
        if (w.status == WriteStatus::NotExpressible) continue;
        ASSERT_TRUE(w.ok());
        const std::string built = target->dump(false);
        ASSERT_EQ(readBytes(bytesOf("out.prt")).status, ReadOutcome::Status::Read);
        EXPECT_EQ(target->dump(false), built);
    }
    EXPECT_GT(faults, 200);
    EXPECT_GT(reads, 0);
}

}  // namespace
}  // namespace vtx::testing
