// Context help in the derivation window comes with F1 as with Alt+H; in a
// formula field F1 stays the key of a sign.
#include "shell/program.h"

#include <gtest/gtest.h>

#include "shell/help_topics.h"
#include "shell/program_fixture.h"
#include "shell/screen_rule_dialogue.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

struct ContextHelpKeys : test::ProgramFixture {
    void SetUp() override { start(); }
    bool snapshotShows(std::size_t i, std::string_view text) {
        for (const std::string& r : t.backend.snapshots().at(i).textRows())
            if (r.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ContextHelpKeys, F1AndAltHShowTheDerivationWindowsTopic) {
    for (const char* key : {"F1", "Alt+H"}) {
        t.backend.press(key);
        t.backend.snapshot();
        t.backend.press("Esc");
    }
    t.backend.press("Left");
    p.commandCycle();
    EXPECT_TRUE(snapshotShows(0, "═ Окно вывода ═")) << "F1";
    EXPECT_TRUE(snapshotShows(1, "═ Окно вывода ═")) << "Alt+H";
    EXPECT_EQ(t.backend.overruns(), 0);
}

TEST_F(ContextHelpKeys, InAFormulaFieldF1TypesItsSign) {
    t.backend.press("F1 Enter");
    std::string text;
    EXPECT_TRUE(PromptFormulaLine(p.context(), text, 1, 2, 250, topic::PremiseEditor));
    EXPECT_EQ(text, "\xFF\x80");
}

}  // namespace
}  // namespace vtx
