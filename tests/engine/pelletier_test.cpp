// Derivations written as scripts, each replayed in the logic of its folder
// (tests/engine/script_folders.h): Pelletier's problems 1-46 in the default
// logic, and the scripts of the other shipped logics. Each script is the
// problem and the steps a person takes on the screen; replayed through the
// engine, every step must be accepted and the derivation must end complete,
// and the kernel must find it complete too.
#include <gtest/gtest.h>

#include "engine/derivation_script.h"
#include "engine/script_folders.h"
#include "kernel/kernel_accepts.h"
#include "support/host_files.h"

namespace vtx::testing {
namespace {

class ScriptedProblem : public ::testing::TestWithParam<ScriptFile> {};

TEST_P(ScriptedProblem, DerivationEndsComplete) {
    const ScriptFile& file = GetParam();
    ASSERT_FALSE(file.sample.empty()) << file.path << " gives no 8.3 sample name";
    NecLogic logic(std::string(VTX_BINARY_DIR) + "/install", file.folder->logic);
    ASSERT_TRUE(logic.report.fileFound);
    ASSERT_TRUE(logic.report.rules.empty());
    DerivationScript script;
    std::string error;
    ASSERT_TRUE(parseScript(test::hostFileBytes(file.path), script, error)) << error;

    ScriptOutcome outcome = replayScript(logic, script);
    RecordProperty("rule_steps", outcome.ruleSteps);
    RecordProperty("moves", outcome.moves);
    EXPECT_EQ(outcome.failure, "") << outcome.derivation;
    EXPECT_EQ(test::kernelDisagreement(logic.engine), "") << outcome.derivation;
}

INSTANTIATE_TEST_SUITE_P(Problems, ScriptedProblem, ::testing::ValuesIn(scriptFiles(VTX_FIXTURES)),
                         [](const ::testing::TestParamInfo<ScriptFile>& info) {
                             std::string name = info.param.sample.substr(0, info.param.sample.find('.'));
                             return name.empty() ? "unnamed_" + std::to_string(info.index) : name;
                         });

}  // namespace
}  // namespace vtx::testing
