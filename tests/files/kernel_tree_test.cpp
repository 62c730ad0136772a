// The adapters between the program and the kernel: the engine's derivation
// as the kernel's tree (and the lines the program marks when the kernel
// refuses them), and a file's staged lines read without building them into
// the engine, which gives back every name and byte of heap it borrowed.
#include <gtest/gtest.h>

#include "files/derivation_writer.h"
#include "files/files_fixture.h"
#include "files/kernel_tree.h"

namespace vtx::testing {
namespace {

constexpr int kImpI = 1, kImpE = 2;

class KernelAdapters : public FilesFixture {
protected:
    // P(c) ⊃ Q(c) ⊢ P(c) ⊃ Q(c) by ImpI and ImpE: line 1 the owner (the
    // gap it was), 6 the assumption, 5 its goal, 3 the conclusion.
    void prove() {
        nec->problem({"P(c) ⊃ Q(c)"}, "P(c) ⊃ Q(c)");
        nec->apply(kImpI);
        nec->enter(1);
        nec->apply(kImpE, {6, 2});
        nec->leave();
    }
    std::vector<int> numbers(const std::vector<const DerivationLine*>& lines) {
        std::vector<int> out;
        for (const DerivationLine* l : lines) out.push_back(l->number);
        return out;
    }
};

TEST_F(KernelAdapters, TheProgramLearnsWhichLinesDoNotCheck) {
    prove();
    ASSERT_FALSE(nec->d.hasGap()) << nec->dump();
    EXPECT_EQ(kernelVerdict(nec->engine).status(), Verdict::Status::Complete) << nec->dump();
    EXPECT_TRUE(linesNotChecked(nec->engine).empty());

    // A justification and a reference changed behind the engine's back.
    DerivationLine* goal = nec->d.lineNumbered(5);
    ASSERT_TRUE(goal) << nec->dump();
    nec->d.rejustify(goal, [goal](Justification& j) { j.refs[1] = goal; });
    DerivationLine* top = nec->d.lineNumbered(3);
    top->justification.text = std::string_view("AndI");
    EXPECT_EQ(kernelVerdict(nec->engine).status(), Verdict::Status::Refused);
    EXPECT_EQ(numbers(linesNotChecked(nec->engine)), (std::vector<int>{5, 3})) << nec->dump();
}

TEST_F(KernelAdapters, AStagedFileIsJudgedAndItsNamesGivenBack) {
    prove();
    ASSERT_TRUE(WriteDerivation(*files, "tree.prt", nec->engine).ok());
    // A second logic session that has never seen the names c, P, Q used.
    auto other = fresh();
    NameTable& table = other->fc.symbols.names;
    const std::uint16_t names = table.currentNameCount;
    // The first entry the file's names take while they are borrowed.
    const NameText unused = table[table.axiomNameCount + 1].text;
    const std::size_t heap = other->heap.remaining();
    HostFile file = files->openForReading("tree.prt");
    NumberedLines lines(file);
    auto staged = stageDerivation(lines, other->engine);
    ASSERT_TRUE(std::holds_alternative<StagedDerivation>(staged));
    {
        StagedProofTree tree(other->engine, std::get<StagedDerivation>(staged));
        Verdict v = checkProofTree(kernelLogicOf(other->engine), tree.tree());
        EXPECT_EQ(v.status(), Verdict::Status::Complete) << (v.firstFault() ? v.firstFault()->describe() : "");
        EXPECT_EQ(v.premises().size(), 1u);
        EXPECT_FALSE(table[table.axiomNameCount + 1].text == unused);
    }
    EXPECT_EQ(table.currentNameCount, names);
    EXPECT_TRUE(table[table.axiomNameCount + 1].text == unused);
    EXPECT_EQ(other->heap.remaining(), heap);
    EXPECT_FALSE(other->d.firstLine() && other->d.firstLine()->next) << "the engine's derivation is untouched";
}

}  // namespace
}  // namespace vtx::testing
