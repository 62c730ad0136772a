// Every shipped sample derivation (data/protocol) proves its problem, so
// the oracle must find every problem valid, and every line of the tree its
// protocol builds (replayed as vtxcheck does) a consequence of the
// hypotheses in its scope.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/nec_logic.h"
#include "files/derivation_reader.h"
#include "tools/derivation_check.h"
#include "oracle/finished_derivation.h"
#include "engine/scripted_dialogue.h"
#include "oracle/propositional.h"
#include "oracle/smt.h"

namespace vtx::testing {
namespace {

const std::string kTree = std::string(VTX_BINARY_DIR) + "/install";

std::vector<std::string> sampleNames() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(VTX_SAMPLES))
        if (entry.path().extension() == ".prt") out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The shipped logic whose SaveID the file's first line names.
std::string logicOf(const std::filesystem::path& sample) {
    std::ifstream in(sample, std::ios::binary);
    std::string saveId;
    std::getline(in, saveId);
    if (!saveId.empty() && saveId.back() == '\r') saveId.pop_back();
    FileSystem files(hostPlacesOfThisProcess());
    for (const auto& entry : std::filesystem::directory_iterator(kTree + "/logd"))
        if (entry.path().extension() == ".vtx" && readTitle(files, entry.path().string()).saveId == saveId)
            return entry.path().filename().string();
    return {};
}

class SampleProblem : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleProblem, IsValidAndSoIsEveryLine) {
    const std::filesystem::path sample = std::filesystem::path(VTX_SAMPLES) / GetParam();
    const std::string logicFile = logicOf(sample);
    ASSERT_FALSE(logicFile.empty()) << GetParam() << " names no shipped logic";
    NecLogic logic(kTree, logicFile);
    FileSystem files(hostPlacesOfThisProcess());
    HostFile file = files.openForReading(sample.string());
    ASSERT_TRUE(file.isOpen());
    NumberedLines lines(file);
    auto staged = stageDerivation(lines, logic.engine);
    ASSERT_TRUE(std::holds_alternative<StagedDerivation>(staged)) << describe(std::get<FileFault>(staged));
    buildDerivation(logic.engine, std::get<StagedDerivation>(staged));

    std::variant<oracle::Sequent, std::string> problem = oracle::problemOf(logic.fc, logic.d);
    ASSERT_TRUE(std::holds_alternative<oracle::Sequent>(problem)) << std::get<std::string>(problem);
    std::optional<oracle::Semantics> semantics = oracle::semanticsOfLogic(logic.engine.title.saveId);
    ASSERT_TRUE(semantics) << logic.engine.title.saveId;
    const oracle::Sequent& s = std::get<oracle::Sequent>(problem);
    oracle::Verdict v = oracle::judge(s, *semantics);
    if (v.kind == oracle::Verdict::Kind::NoVerdict && oracle::solverMissing())
        GTEST_SKIP() << "first-order problems need the solver: " << *oracle::solverMissing();
    RecordProperty("verdict", oracle::describe(v));
    // Propositional intuitionistic validity has no decision here, only the
    // search for a small countermodel.
    if (*semantics == oracle::Semantics::Intuitionistic && v.kind == oracle::Verdict::Kind::NoCountermodelFound)
        EXPECT_TRUE(oracle::propositionalLetters(s)) << oracle::show(s) << ": " << oracle::describe(v);
    else
        EXPECT_EQ(v.kind, oracle::Verdict::Kind::Valid) << oracle::show(s) << ": " << oracle::describe(v);

    oracle::OracleTally tally;
    oracle::ProblemWatch watch(logic, &tally);
    FileCheck replay = checkDerivationFile(logic, files, sample.string());
    ASSERT_EQ(replay.status, FileCheck::Status::Complete) << checkLine(replay);
    watch.expectSound(derivationText(logic.fc, logic.d));
    EXPECT_EQ(tally.faults, 0) << tally.summary();
    EXPECT_EQ(tally.notUnderstood, 0) << tally.summary();
    RecordProperty("oracle", tally.summary());
}

INSTANTIATE_TEST_SUITE_P(Oracle, SampleProblem, ::testing::ValuesIn(sampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
}  // namespace vtx::testing
