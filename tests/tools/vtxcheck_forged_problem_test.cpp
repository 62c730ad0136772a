// vtxcheck --check on recordings edited by hand. A problem File/New cannot
// state (a temporary name in a premise or goal) lets a global substitution
// rewrite the very sequent the file claims, so such a file is never called
// complete; a recorded value the prompt would refuse stops the replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "files/engine_protocol.h"
#include "files/files_fixture.h"
#include "files/protocol_recorder.h"
#include "formula/parser.h"
#include "support/test_case.h"
#include "tools/vtxcheck.h"

namespace vtx::testing {
namespace {

constexpr int Subst = 27;
constexpr int ExEVar = 39;

class ForgedProblem : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        std::filesystem::create_directories(home / "protocol");
    }

    // The problem as typed, temporary names let through; then the steps
    // with the recording on, kept as `name`.
    void record(const char* name, const std::vector<const char*>& premises, const char* goal,
                const std::function<void(Logic&)>& work) {
        auto logic = fresh();
        auto parse = [&](const char* utf8) {
            FormulaTree t = parseFormula(logic->fc, utf8ToInternal(utf8, true), logic->fc.symbols.names.currentNameCount,
                                         true, SyntacticCategory::Formula).value;
            EXPECT_TRUE(t) << utf8;
            return t;
        };
        logic->d.clearDerivation();
        logic->d.openInitialGap();
        std::vector<FormulaTree> trees;
        for (const char* p : premises) trees.push_back(parse(p));
        logic->d.setUpProblem(trees, parse(goal));
        ProtocolRecorder recorder(*files, logic->switches);
        logic->setProtocol(std::make_unique<RecorderProtocol>(recorder, logic->fc));
        ASSERT_TRUE(recorder.start("protocol\\&&&&&&&&.&&&", logic->engine));
        work(*logic);
        recorder.stop();
        put(name, bytesOf("protocol/&&&&&&&&.&&&"));
    }

    std::string check(const char* name) {
        std::ostringstream out, err;
        runVtxcheck({installedNec(), "--check", (home / name).string()}, out, err);
        std::string text = out.str();
        text.erase(0, home.string().size() + 1);
        return text;
    }

    static void substitute(Logic& l, const char* temporary, const char* value) {
        l.script.globalValues.typed = {{temporary, value}};
        l.apply(Subst);
        EXPECT_TRUE(l.shown.empty()) << l.dump();
    }
};

TEST_F(ForgedProblem, ATemporaryNameInThePremisesOrGoalsIsNotVouchedFor) {
    // P(T1) ⊢ P(a) and P(a) ⊢ P(T1): the substitution T1 := a makes
    // premise and goal equal, and the goal closes by identity.
    record("premise.prt", {"P(T1)"}, "P(a)", [](Logic& l) { substitute(l, "T1", "a"); });
    record("goal.prt", {"P(a)"}, "P(T1)", [](Logic& l) { substitute(l, "T1", "a"); });
    EXPECT_EQ(check("premise.prt"), "premise.prt: unverified: the problem holds a temporary name (line 2)\n");
    EXPECT_EQ(check("goal.prt"), "goal.prt: unverified: the problem holds a temporary name (line 3)\n");
}

// ∃x P(x), Q(u) ⊢ ∃y P(y) by ∃-elimination with the eigenvariable v, its
// recorded value then edited to what the prompt would refuse: a variable
// free in a premise, a constant, a temporary variable.
TEST_F(ForgedProblem, AnEigenvariableTheEngineWouldRefuseStopsTheReplay) {
    record("good.prt", {"∃x P(x)", "Q(u)"}, "∃y P(y)", [](Logic& l) {
        l.apply(ExEVar, {2}, {"v"});
        l.enter(1);
        l.apply(ExITerm, {}, {"v"});
    });
    EXPECT_EQ(check("good.prt"), "good.prt: complete\n");
    std::vector<std::string> lines = linesOf(bytesOf("good.prt"));
    // The record starts with its letter R, on the file line (from 1) that
    // the rule number's index names.
    const auto rule = std::find(lines.begin(), lines.end(), "39");
    const auto value = std::find(rule, lines.end(), "v");
    ASSERT_NE(value, lines.end());
    const std::pair<const char*, const char*> cases[] = {
        {"u", "error 20 Варьирование свободной переменной"},
        {"a", "error 4 Неверный тип"},
        {"T1", "error 20 Варьирование свободной переменной"},
        {"x", "error 21 Незаконная свободная переменная"},  // free in P(x) itself
    };
    test::forEachCase(cases, test::firstOf, [&](const auto& row) {
        const auto& [forged, error] = row;
        std::vector<std::string> edited = lines;
        edited[std::size_t(value - lines.begin())] = forged;
        put("forged.prt", crlf(edited));
        EXPECT_EQ(check("forged.prt"), "forged.prt: stopped at record 3 (file line " +
                                           std::to_string(rule - lines.begin()) + "): " + error + "\n");
    });
}

}  // namespace
}  // namespace vtx::testing
