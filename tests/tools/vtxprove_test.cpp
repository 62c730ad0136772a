// vtxprove: a problem proved headless is written with its protocol and
// replays complete in vtxcheck --check; a problem that does not hold is not
// found and writes nothing; the exit status and the --json line say which,
// and a command or formula that cannot be used is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/files_temp_folder.h"
#include "tools/vtxcheck.h"
#include "tools/vtxprove.h"

namespace vtx {
namespace {

std::string logic(const char* name) { return std::string(VTX_BINARY_DIR) + "/install/logd/" + name; }

struct ProveRun {
    int status;
    std::string out, err;
};

ProveRun prove(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = runVtxprove(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Vtxprove, AFoundDerivationIsWrittenAndReplaysComplete) {
    test::TempFolder folder;
    std::string file = (folder.path() / "P13.PRT").string();
    ProveRun r = prove({logic("nec.vtx"), "--goal", "(P ∨ (Q ∧ R)) ≡ ((P ∨ Q) ∧ (P ∨ R))", "--out", file, "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"result\": \"found\", \"out\": \"" + file + "\", \"steps\": ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\"goals_tried\": "), std::string::npos);

    std::ostringstream out, err;
    EXPECT_EQ(runVtxcheck({logic("nec.vtx"), "--check", file}, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(out.str(), file + ": complete\n");
}

TEST(Vtxprove, WhatDoesNotHoldIsNotFoundAndNothingIsWritten) {
    test::TempFolder folder;
    std::string file = (folder.path() / "no.prt").string();
    ProveRun r = prove({logic("int.vtx"), "--goal", "P ∨ ¬P", "--out", file, "--seconds", "2"});
    EXPECT_TRUE(r.status == 1 || r.status == 3) << r.out;
    EXPECT_TRUE(r.out.starts_with("not found") || r.out.starts_with("timed out")) << r.out;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Vtxprove, RefusesWhatItCannotUse) {
    test::TempFolder folder;
    std::string file = (folder.path() / "x.prt").string();
    EXPECT_EQ(prove({logic("nec.vtx"), "--goal", "P ∨", "--out", file}).status, 2);
    EXPECT_EQ(prove({logic("nec.vtx"), "--premise", "⊢", "--goal", "P", "--out", file}).status, 2);
    EXPECT_EQ(prove({logic("none.vtx"), "--goal", "P", "--out", file}).status, 2);
    std::string longGoal = "P";
    for (int i = 0; i < 60; ++i) longGoal += " ∧ Q";
    EXPECT_EQ(prove({logic("nec.vtx"), "--goal", longGoal, "--out", file}).status, 2);
    EXPECT_EQ(prove({logic("nec.vtx"), "--goal", "P ⊃ P"}).status, 2);
    EXPECT_EQ(prove({logic("nec.vtx"), "--goal", "P ⊃ P", "--out", file, "--seconds", "0"}).status, 2);
    EXPECT_EQ(prove({logic("nec.vtx"), "--goal", "P ⊃ P", "--out", (folder.path() / "no/such/x.prt").string()}).status, 2);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vtx
