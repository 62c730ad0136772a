// A derivation file whose stored tree holds lines that no replay derives: the
// program says so when it opens the file, marks the derivation on the status
// line and such a line in the line panel, and never calls a proof resting on
// them finished. A file whose protocol starts from a bare problem is derived
// by its replay, and the derivation is checked step by step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/program_fixture.h"
#include "tools/crafted_file.h"

namespace vtx {
namespace {

using testing::CraftedGroup;

struct OpenedFiles : test::ClaimedProgramFixture {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startClaimed());
        p.context().window.SetViewStyle(ViewStyle::Full);
        cycle("Left");
    }

    // The file put into the protocol folder and opened through File/Open,
    // its protocol started: the boxes the opening and the replay show, up
    // to the end of the protocol.
    std::vector<std::string> openAndReplay(const std::string& bytes) {
        std::ofstream(work.path() / "protocol" / "crafted.prt", std::ios::binary) << bytes;
        p.context().config.protocol = "protocol\\crafted.prt";
        // Every key read, a question's or a box's too, is read with the
        // screen kept.
        t.backend.press("Esc f o y");
        t.backend.snapshot();
        t.backend.press("Enter");
        t.backend.snapshot();
        t.backend.press("Enter y");
        const std::size_t first = t.backend.snapshots().size();
        for (int cycles = 0; cycles < 40 && (cycles == 0 || p.context().session.flags.replaying); ++cycles) {
            for (int k = 0; k < 4; ++k) {
                t.backend.snapshot();
                t.backend.press("Enter");
            }
            p.commandCycle();
        }
        // The Enters left over go to the derivation window (lines without
        // subderivations: nothing to enter).
        while (!t.backend.scriptDone()) p.commandCycle();
        std::vector<std::string> screens;
        for (std::size_t s = first; s < t.backend.snapshots().size(); ++s) {
            screens.emplace_back();
            for (int r = 1; r <= 25; ++r) screens.back() += snapshotRow(s, r) + "\n";
        }
        return screens;
    }

    // How many of the key reads waited on a box with this text.
    static long shownIn(const std::vector<std::string>& screens, const std::string& text) {
        return std::count_if(screens.begin(), screens.end(),
                             [&](const std::string& s) { return s.find("│ " + text + " │") != std::string::npos; });
    }
};

const std::string kUnverified = "Вывод не проверен: он опирается на строки из файла";
const std::string kComplete = "Вывод завеpшен";

// Q(b) "ImpE 1" from P(a) alone, then Q(b) ∧ Q(b) by ∧-introduction from it.
TEST_F(OpenedFiles, AForgedLineIsShownUnverifiedAndTheProofIsNotCalledFinished) {
    const std::vector<CraftedGroup> rows = {{0, "P(a)", false, 1, "premise", {}},
                                            {0, "Q(b)", false, 2, "ImpE", {1}},
                                            {0, "⊢", true, 3, "", {}},
                                            {2, "Q(b) ∧ Q(b)", false, 4, "", {}}};
    std::vector<std::string> boxes =
        openAndReplay(testing::craftedFile("NEC-ND-1", rows, {"O", "F", "R", "4", "2", "2", "0", "0", "S"}));
    Derivation& d = derivation();
    EXPECT_FALSE(d.hasGap());
    EXPECT_TRUE(d.holdsUnverified());
    EXPECT_TRUE(d.lineNumbered(2)->unverified);
    EXPECT_FALSE(d.lineNumbered(1)->unverified || d.lineNumbered(4)->unverified);
    EXPECT_EQ(shownIn(boxes, "В выводе есть строки, не выведенные протоколом: он не проверен"), 1);
    EXPECT_EQ(shownIn(boxes, kUnverified), 1);
    EXPECT_EQ(shownIn(boxes, kComplete), 0);
    EXPECT_NE(row(1).find("Alt H - Help  Unverified═"), std::string::npos) << row(1);
    // The line panel of the forged line says so; that of the premise does not.
    d.setCurrent(d.lineNumbered(2));
    p.context().window.ShowLinePanel();
    std::string panel;
    for (int r = 20; r <= 25; ++r) panel += row(r) + "\n";
    EXPECT_NE(panel.find("не проверена: ImpE; 1"), std::string::npos) << panel;
    d.setCurrent(d.lineNumbered(1));
    p.context().window.ShowLinePanel();
    panel.clear();
    for (int r = 20; r <= 25; ++r) panel += row(r) + "\n";
    EXPECT_EQ(panel.find("не проверена"), std::string::npos) << panel;

    // Save as keeps the recording, which starts from the forged line: the
    // saved file is opened unverified again.
    cycle("Esc f v Enter");
    std::ifstream saved(work.path() / "protocol" / "noname.prt", std::ios::binary);
    boxes = openAndReplay(std::string(std::istreambuf_iterator<char>(saved), {}));
    EXPECT_TRUE(d.lineNumbered(2)->unverified);
    EXPECT_EQ(shownIn(boxes, "В выводе есть строки, не выведенные протоколом: он не проверен"), 1);
    EXPECT_EQ(shownIn(boxes, kComplete), 0);
}

// The same proof from a bare problem is derived by the replay: finished.
TEST_F(OpenedFiles, AProofTheReplayDerivesIsFinished) {
    const std::vector<CraftedGroup> rows = {{0, "P(a)", false, 1, "premise", {}},
                                            {0, "P(a) ⊃ Q(b)", false, 2, "premise", {}},
                                            {0, "⊢", true, 3, "", {}},
                                            {2, "Q(b)", false, 4, "", {}}};
    std::vector<std::string> boxes =
        openAndReplay(testing::craftedFile("NEC-ND-1", rows, {"O", "F", "R", "2", "1", "2", "0", "0", "S"}));
    EXPECT_FALSE(derivation().hasGap());
    EXPECT_FALSE(derivation().holdsUnverified());
    EXPECT_EQ(shownIn(boxes, kComplete), 1);
    EXPECT_EQ(shownIn(boxes, "В выводе есть строки, не выведенные протоколом: он не проверен"), 0);
    EXPECT_EQ(row(1).find("Unverified"), std::string::npos) << row(1);
}

// Lines a file brings are checked by the independent kernel when it is
// opened: a line that follows (Q(b) by ⊃-elimination) is no longer
// unverified and the proof resting on it is finished; beside a forged one
// (R(b) "ImpE 1, 2") only the forged line keeps the mark.
TEST_F(OpenedFiles, TheKernelVerifiesTheLinesAFileBrings) {
    const std::vector<CraftedGroup> valid = {{0, "P(a)", false, 1, "premise", {}},
                                             {0, "P(a) ⊃ Q(b)", false, 2, "premise", {}},
                                             {0, "Q(b)", false, 3, "ImpE", {1, 2}},
                                             {0, "⊢", true, 4, "", {}},
                                             {2, "Q(b) ∧ Q(b)", false, 5, "", {}}};
    std::vector<std::string> boxes =
        openAndReplay(testing::craftedFile("NEC-ND-1", valid, {"O", "F", "R", "4", "3", "3", "0", "0", "S"}));
    Derivation& d = derivation();
    EXPECT_FALSE(d.hasGap());
    EXPECT_FALSE(d.holdsUnverified());
    EXPECT_EQ(shownIn(boxes, "В выводе есть строки, не выведенные протоколом: он не проверен"), 0);
    EXPECT_EQ(shownIn(boxes, kComplete), 1);

    const std::vector<CraftedGroup> forged = {{0, "P(a)", false, 1, "premise", {}},
                                              {0, "P(a) ⊃ Q(b)", false, 2, "premise", {}},
                                              {0, "Q(b)", false, 3, "ImpE", {1, 2}},
                                              {0, "R(b)", false, 4, "ImpE", {1, 2}},
                                              {0, "⊢", true, 5, "", {}},
                                              {2, "R(b) ∧ Q(b)", false, 6, "", {}}};
    boxes = openAndReplay(testing::craftedFile("NEC-ND-1", forged, {"O", "F", "R", "4", "4", "3", "0", "0", "S"}));
    EXPECT_FALSE(d.lineNumbered(3)->unverified);
    EXPECT_TRUE(d.lineNumbered(4)->unverified);
    EXPECT_EQ(shownIn(boxes, "В выводе есть строки, не выведенные протоколом: он не проверен"), 1);
    EXPECT_EQ(shownIn(boxes, kComplete), 0);
}

// P(x) after a gap is a hypothesis: ∀-introduction on ∀x P(x) is refused
// in the replay, and nothing is finished.
TEST_F(OpenedFiles, APremiseAfterAGapHoldsTheEigenvariable) {
    const auto rows = testing::problemRows({{"premise", "Q"}, {"goal", "Q"}, {"premise", "P(x)"}, {"goal", "∀x P(x)"}});
    std::vector<std::string> boxes =
        openAndReplay(testing::craftedFile("NEC-ND-1", rows, {"G", "R", "37", "1", "0", "0", "R", "21", "0", "0", "S"}));
    EXPECT_TRUE(derivation().hasGap());
    EXPECT_EQ(shownIn(boxes, kComplete), 0);
    EXPECT_TRUE(derivation().lineNumbered(6)->justification.text.view().empty());
}

}  // namespace
}  // namespace vtx
