#include "tools/vtxcheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vtx {
namespace {

struct CheckRun {
    int status;
    std::string out;
    std::string err;
};

CheckRun vtxcheck(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = runVtxcheck(args, out, err);
    return {status, out.str(), err.str()};
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kFixtures = VTX_FIXTURES;
const std::string kNec = std::string(VTX_BINARY_DIR) + "/install/logd/nec.vtx";

TEST(Vtxcheck, ReportsEveryKindOfBrokenRule) {
    CheckRun r = vtxcheck({kFixtures + "/tools/broken.vtx"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, fileText(kFixtures + "/tools/broken.report"));
}

TEST(Vtxcheck, TheDefaultLogicLoads) {
    CheckRun r = vtxcheck({kNec});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.out.ends_with("\nok\n")) << r.out;
    EXPECT_NE(r.out.find("rule 1: name=ImpI anal=ImpI kind=Backward text=⊢ A ⊃ B ⇒ A ⊢ B\n"), std::string::npos);
    EXPECT_NE(r.out.find("kind=GlobalSubstitutionRule text=⇒ G1\n"), std::string::npos);
}

TEST(Vtxcheck, ParsesFormulasInTheLogic) {
    CheckRun r = vtxcheck({kNec, "--formula", "∀x (P(x) ⊃ Q(x, y))", "\\exists x \\lnot P(x)", "P(x) ⊃", "A ⊃ A",
                      "--tree"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "ok: ∀ x (P(x) ⊃ Q(x,y))\n"
              "tree: (∀ x^ #(⊃ (P #x^) (Q x^ y)))\n"
              "ok: ∃ x ¬ P(x)\n"
              "tree: (∃ x^ (¬ (P #x^)))\n"
              "error 9: Неверные аргументы\n"
              "error 6: Найдено временное имя\n");
    CheckRun rule = vtxcheck({kNec, "--formula", "A ⊃ @ x T B", "--rule-text"});
    EXPECT_EQ(rule.status, 0);
    EXPECT_EQ(rule.out, "ok: A ⊃ @ x,T B\n");
}

TEST(Vtxcheck, ArgumentsAndMissingFiles) {
    EXPECT_EQ(vtxcheck({}).status, 2);
    EXPECT_EQ(vtxcheck({"a.vtx", "b.vtx"}).status, 2);
    EXPECT_EQ(vtxcheck({kNec, "--formula"}).status, 2);
    EXPECT_EQ(vtxcheck({kNec, "--bogus"}).status, 2);
    CheckRun missing = vtxcheck({kFixtures + "/tools/no-such.vtx"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    CheckRun help = vtxcheck({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--rule-text"), std::string::npos);
}

}  // namespace
}  // namespace vtx
