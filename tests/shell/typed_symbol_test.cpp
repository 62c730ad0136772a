// Typing in formula fields: a plain character that is the sign of a symbol
// the loaded logic uses (and that the logic gives no meaning of its own)
// is taken as that symbol, so "&" types the conjunction of a logic written
// with the ampersand symbol.
#include <gtest/gtest.h>

#include "formula/signs.h"
#include "shell/program.h"
#include "tui/tui_test_kit.h"

namespace vtx {
namespace {

TEST(TypedSymbol, AmpersandTypesTheLogicsSymbol) {
    test::TestKit t;
    const std::string tree = std::string(VTX_BINARY_DIR) + "/install";
    Program p{t.console, HostPlaces{tree + "/veritrax", tree, tree}};
    t.backend.press("Enter");
    p.startUp();
    p.context().config.logicFile = std::string(VTX_FIXTURES) + "/shell/ampersand.vtx";
    p.loadCurrentLogic();
    ASSERT_EQ(p.context().session.engine.title.name, "Ampersand");

    t.backend.press("Esc f n y Ins");
    t.backend.type("P(a)");
    t.backend.press("Enter Down Down Space");
    t.backend.type("P(a) & Q(a)");
    t.backend.press("Enter Esc y");
    p.commandCycle();
    Derivation& d = p.context().session.engine.derivation;
    const DerivationLine* goal = d.derivationRoot.lastChild;
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(goal->formula, nullptr);
    EXPECT_EQ(goal->formula->name->text.view(), symbolText(0x80));
    EXPECT_TRUE(internalToUtf8(formulaText(p.context().session.fc.printer, goal->formula)).starts_with("P(a) & Q(a)"));
}

}  // namespace
}  // namespace vtx
