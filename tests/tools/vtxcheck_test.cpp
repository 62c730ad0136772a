#include "support/host_files.h"
#include "support/test_case.h"
#include "tools/vtxcheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files_temp_folder.h"
#include "tools/vtxcheck_run.h"

namespace vtx::testing {
namespace {

const std::string kFixtures = VTX_FIXTURES;
const std::string kNec = std::string(VTX_BINARY_DIR) + "/install/logd/nec.vtx";

TEST(Vtxcheck, ReportsEveryKindOfBrokenRule) {
    CheckRun r = vtxcheck({kFixtures + "/tools/broken.vtx"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, test::hostFileBytes(kFixtures + "/tools/broken.report"));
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

// The process's working folder for the life of the object.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

// The file reader cuts a logic file's name at 79 bytes: a longer path is
// read through its shorter path from the working folder, or refused, never
// loaded as whatever the cut name gives. Derivation files are not cut.
TEST(Vtxcheck, ALogicAtALongPath) {
    test::TempFolder temp;
    std::filesystem::path deep = temp.path();
    while (deep.string().size() < 200) deep /= "a-folder-with-a-rather-long-name";
    std::filesystem::create_directories(deep);
    const std::string logic = (deep / "nec.vtx").string();
    const std::string sample = (deep / "P01.prt").string();
    std::filesystem::copy_file(kNec, logic);
    std::filesystem::copy_file(std::string(VTX_BINARY_DIR) + "/install/protocol/P01.prt", sample);
    const CheckRun expected = vtxcheck({kNec});

    CheckRun far = vtxcheck({logic});
    EXPECT_EQ(far.status, 2);
    EXPECT_EQ(far.out, "");
    EXPECT_EQ(far.err, "vtxcheck: " + logic + ": a logic file's name may have at most 79 bytes; this path is longer, "
                       "and so is its path from the working folder\n");
    EXPECT_EQ(vtxcheck({logic, "--check", sample}).status, 2);
    CheckRun check = vtxcheck({kNec, "--check", sample});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, sample + ": complete\n");

    WorkingFolder near(deep);
    test::forEachCase({logic, std::string("nec.vtx")}, test::itself, [&](const std::string& name) {
        CheckRun r = vtxcheck({name});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected.out);
        EXPECT_EQ(vtxcheck({name, "--check", sample}).out, sample + ": complete\n");
    });
}

}  // namespace
}  // namespace vtx::testing

namespace vtx::testing {
namespace {

// What the program cannot hold, vtxcheck does not call ok: axioms beyond
// the room the program keeps for work, and a file beyond the bounds.
TEST(Vtxcheck, AgreesWithTheProgramOnWhatDoesNotFit) {
    test::TempFolder folder;
    std::string logic = test::hostFileBytes(kNec);
    for (int i = 0; i < 300000; ++i) logic += "(P(a))\r\n";
    test::putHostFile(folder.path(), "many.vtx", logic);
    CheckRun many = vtxcheck({(folder.path() / "many.vtx").string()});
    EXPECT_EQ(many.status, 1);
    EXPECT_NE(many.out.find(" of 300000: the program's heap would not keep room for a derivation\n"),
              std::string::npos);

    while (logic.size() <= (std::size_t(16) << 20)) logic += "(P(a))\r\n";
    test::putHostFile(folder.path(), "huge.vtx", logic);
    CheckRun huge = vtxcheck({(folder.path() / "huge.vtx").string()});
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.out.find("file too large"), std::string::npos);
}

}  // namespace
}  // namespace vtx::testing
