// Ctrl+Home and Ctrl+End in the derivation window: straight to the first and
// the last line the view shows, on the first and the last row; a beep when
// the cursor is there already.
#include <gtest/gtest.h>

#include "engine/nec_logic.h"
#include "shell/derivation_window.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

class ConfirmAll : public RuleDialogue {
public:
    PremiseAction nextPremiseAction(const PremiseSelection&) override { return PremiseAction::confirm(); }
    FormulaTree askSubstitution(std::string_view, std::uint8_t, const NameEntry&) override { return nullptr; }
};

struct JumpFixture : ::testing::Test, testing::NecLogic {
    JumpFixture() : NecLogic(std::string(VTX_BINARY_DIR) + "/install") {
        // Twenty premises, then the gap turned by ⊃-introduction into an
        // owner of [P(a), gap, Q(a)], then the goal.
        for (int i = 0; i < 20; ++i) texts.push_back("P(x" + std::to_string(i) + ")");
        std::vector<const char*> premises;
        for (auto& s : texts) premises.push_back(s.c_str());
        problem(premises, "P(a) ⊃ Q(a)");
        applyRule(1, dialogue);
        window.SetUpScreen();
    }

    // The key, then Esc; the line under the cursor and its row.
    std::pair<DerivationLine*, int> press(const char* key) {
        t.backend.press(std::string(key) + " Esc");
        ReadCommand(window.context(), window.list());
        return {d.currentLine(), window.list().row};
    }

    std::vector<std::string> texts;
    test::TestKit t;
    ConfirmAll dialogue;
    DerivationWindow window{t.kit, fc, d, flags};
};

TEST_F(JumpFixture, FullView) {
    window.SetViewStyle(ViewStyle::Full);
    DerivationLine* goal = d.derivationRoot.lastChild;
    EXPECT_EQ(press("Ctrl+End"), std::make_pair(goal, 16));
    EXPECT_EQ(press("Ctrl+Home"), std::make_pair(d.firstLine(), 1));
    EXPECT_TRUE(t.backend.tones().empty());
    EXPECT_EQ(press("Ctrl+Home"), std::make_pair(d.firstLine(), 1));
    EXPECT_EQ(t.backend.tones().size(), 1u);
}

TEST_F(JumpFixture, GraphViewShowsOnlyOwnersAndGaps) {
    window.SetViewStyle(ViewStyle::Graph);
    DerivationLine* owner = d.derivationRoot.lastChild->prev;
    ASSERT_TRUE(owner->ownsSubderivation());
    DerivationLine* innerGap = owner->lastChild->prev;
    ASSERT_TRUE(innerGap->gap());
    EXPECT_EQ(d.currentLine(), owner);
    // Two lines shown: the last row is the second.
    EXPECT_EQ(press("Ctrl+End"), std::make_pair(innerGap, 2));
    EXPECT_EQ(press("Ctrl+End"), std::make_pair(innerGap, 2));
    EXPECT_EQ(t.backend.tones().size(), 1u);
    EXPECT_EQ(press("Ctrl+Home"), std::make_pair(owner, 1));
}

}  // namespace
}  // namespace vtx
