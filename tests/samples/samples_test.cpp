// The sample derivation files shipped with the program (data/protocol):
// each is what the sample maker makes of its script today, byte for byte;
// every one is in the bundled installation and the distribution; the real
// vtxcheck replays every one complete in its own logic; and the classical
// proofs of the problems that do not hold intuitionistically are refused
// by the intuitionistic logic.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "samples/sample_maker.h"
#include "support/host_files.h"
#include "support/test_case.h"
#include "tools/check_run.h"

namespace vtx::testing {
namespace {

const std::string kTree = std::string(VTX_BINARY_DIR) + "/install";
const std::filesystem::path kSamples = VTX_SAMPLES;

// The real vtxcheck on the samples named, in the installed logic.
CheckRun vtxcheck(const std::string& logic, const std::vector<std::string>& samples, const std::string& option = {}) {
    std::string command = std::string("'") + VTX_VTXCHECK + "' '" + kTree + "/logd/" + logic + "' --check";
    if (!option.empty()) command += " " + option;
    for (const std::string& s : samples) command += " '" + (kSamples / s).string() + "'";
    CheckRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class Sample : public ::testing::TestWithParam<ScriptFile> {};

TEST_P(Sample, IsWhatItsScriptMakes) {
    const ScriptFile& script = GetParam();
    MadeSample made = makeSample(kTree, script);
    ASSERT_EQ(made.failure, "");
    RecordProperty("rule_steps", made.ruleSteps);
    if (!made.unsavable.empty()) {
        EXPECT_FALSE(std::filesystem::exists(kSamples / script.sample))
            << "data/protocol/" << script.sample << " cannot be made (" << made.unsavable
            << "): run scripts/make-samples";
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(kSamples / script.sample))
        << "data/protocol/" << script.sample << " is missing: run scripts/make-samples";
    EXPECT_TRUE(made.bytes == test::hostFileBytes(kSamples / script.sample))
        << "data/protocol/" << script.sample << " is not what " << script.path
        << " makes: run scripts/make-samples";
}

INSTANTIATE_TEST_SUITE_P(Samples, Sample, ::testing::ValuesIn(scriptFiles(VTX_FIXTURES)),
                         [](const ::testing::TestParamInfo<ScriptFile>& info) {
                             std::string name = info.param.sample.substr(0, info.param.sample.find('.'));
                             return name.empty() ? "unnamed_" + std::to_string(info.index) : name;
                         });

// Pelletier's numbers, with one letter for a part of a problem, keep their
// form after the prefix; other names follow it in capitals.
TEST(Samples, NamesOfTheScripts) {
    const ScriptFolder pelletier{"pelletier", "nec.vtx", "P"}, equality{"equality", "eq.vtx", "EQ"};
    const struct {
        const ScriptFolder& folder;
        const char* stem;
        const char* sample;
    } cases[] = {
        {pelletier, "P03", "P03.prt"},  {pelletier, "P38A", "P38A.prt"}, {pelletier, "p38a", "P38A.prt"},
        {pelletier, "PA", "PPA.prt"},   {pelletier, "P3AB", "PP3AB.prt"}, {pelletier, "P", "PP.prt"},
        {equality, "symm", "EQSYMM.prt"}, {equality, "P3", "EQ3.prt"},    {equality, "transitive", ""},
        {equality, "a-b", ""},
    };
    test::forEachCase(cases, [](const auto& c) { return std::string(c.folder.prefix) + " " + c.stem; }, [&](const auto& c) {
        EXPECT_EQ(sampleName(c.folder, c.stem), c.sample) << c.folder.prefix << " " << c.stem;
    });
}

// The committed samples by logic, as the scripts give them.
std::map<std::string, std::vector<std::string>> samplesByLogic() {
    std::map<std::string, std::vector<std::string>> out;
    for (const ScriptFile& s : scriptFiles(VTX_FIXTURES))
        if (std::filesystem::exists(kSamples / s.sample)) out[s.folder->logic].push_back(s.sample);
    return out;
}

// Each sample has its script (what each script makes is checked above), and
// the installation and the distribution hold the same bytes.
TEST(Samples, EveryOneHasItsScriptAndIsShipped) {
    std::set<std::string> scripts;
    for (const ScriptFile& s : scriptFiles(VTX_FIXTURES)) EXPECT_TRUE(scripts.insert(s.sample).second) << s.sample;
    int shipped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSamples)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(scripts.count(name)) << "no script makes data/protocol/" << name << ": run scripts/make-samples";
        const std::string bytes = test::hostFileBytes(entry.path());
        EXPECT_TRUE(test::hostFileBytes(kTree + "/protocol/" + name) == bytes) << "build/install/protocol/" << name;
        EXPECT_TRUE(test::hostFileBytes(std::filesystem::path(VTX_DIST) / "PROTOCOL" / name) == bytes)
            << "build/dist/PROTOCOL/" << name;
        ++shipped;
    }
    EXPECT_GT(shipped, 0);
}

TEST(Samples, VtxcheckReplaysEveryOneCompleteInItsLogic) {
    for (const auto& [logic, samples] : samplesByLogic()) {
        SCOPED_TRACE(logic);
        CheckRun run = vtxcheck(logic, samples);
        EXPECT_EQ(run.status, 0) << run.out;
        std::vector<std::string> expected;
        for (const std::string& s : samples) expected.push_back((kSamples / s).string() + ": complete");
        EXPECT_EQ(lines(run.out), expected);
    }
}

// Pelletier's problems 1-17 that hold classically but not
// intuitionistically; a Kripke model of each (worlds w0 ≤ w1, and w2 where
// three are needed; an atom holds from the worlds named on) shows that
// the intuitionistic logic must refuse every derivation of it:
//   P1  (P⊃Q) ≡ (¬Q⊃¬P)         P at w0, Q at w1: ¬Q⊃¬P holds at w0
//                                (¬Q holds nowhere), P⊃Q does not
//   P2  ¬¬P ≡ P                  P at w1: ¬¬P holds at w0, P does not
//   P4  (¬P⊃Q) ≡ (¬Q⊃P)         P at w1, Q nowhere: ¬P⊃Q holds at w0
//                                (¬P holds nowhere), ¬Q⊃P does not
//   P5  ((P∨Q)⊃(P∨R)) ⊃ (P∨(Q⊃R))  P and Q at w1, R nowhere: the
//                                antecedent holds at w0, neither P nor Q⊃R
//   P6  P ∨ ¬P                   P at w1
//   P7  P ∨ ¬¬¬P                 P at w1 (¬¬¬P is ¬P)
//   P8  ((P⊃Q)⊃P) ⊃ P            P at w1, Q nowhere: P⊃Q holds nowhere,
//                                so (P⊃Q)⊃P holds at w0, P does not
//   P12 ((P≡Q)≡R) ≡ (P≡(Q≡R))    Q and R nowhere: the sides become ¬¬P
//                                and P, which P at w1 tells apart
//   P14 (P≡Q) ≡ ((Q∨¬P)∧(¬Q∨P))  P and Q at w1: P≡Q holds at w0,
//                                Q∨¬P does not
//   P15 (P⊃Q) ≡ (¬P∨Q)           P and Q at w1: P⊃Q holds at w0, ¬P∨Q not
//   P16 (P⊃Q) ∨ (Q⊃P)            w0 ≤ w1, w0 ≤ w2, P at w1, Q at w2
//   P17 ((P∧(Q⊃R))⊃S) ≡ ((¬P∨Q∨S)∧(¬P∨¬R∨S))  R and S nowhere, Q as P:
//                                the left side is ¬(P∧¬P), true; the right
//                                is ¬P∨P, which P at w1 refutes at w0
// P3, P9, P10, P11 and P13 hold intuitionistically too (their classical
// proofs may still be refused: they are not checked here).
TEST(Samples, TheIntuitionisticLogicRefusesTheClassicalOnlyProblems) {
    const std::vector<std::string> classicalOnly = {"P01.prt", "P02.prt", "P04.prt", "P05.prt",
                                                    "P06.prt", "P07.prt", "P08.prt", "P12.prt",
                                                    "P14.prt", "P15.prt", "P16.prt", "P17.prt"};
    // Without the option the question is answered No: nothing is replayed.
    CheckRun run = vtxcheck("int.vtx", {"P01.prt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, (kSamples / "P01.prt").string() + ": other logic NEC-ND-1\n");

    run = vtxcheck("int.vtx", classicalOnly, "--other-logic-yes");
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), classicalOnly.size()) << run.out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::string head = (kSamples / classicalOnly[i]).string() + ": stopped at record ";
        EXPECT_EQ(out[i].substr(0, head.size()), head) << out[i];
        // Each meets a classical rule, a slot the intuitionistic logic leaves empty.
        EXPECT_NE(out[i].find("): error 29 "), std::string::npos) << out[i];
    }
}

}  // namespace
}  // namespace vtx::testing
