// Which symbol a plain character typed into a formula field stands for.
#include "formula/typed_symbol.h"

#include <gtest/gtest.h>

#include "example_logic.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

TEST(TypedSymbol, OnlyWhereTheLogicUsesTheSymbolAndNotTheCharacter) {
    struct Case {
        NameKind plainAmpersand;
        NameKind ampersandSymbol;
        char typed;
        std::optional<std::uint8_t> symbol;
    };
    const Case cases[] = {
        {NameKind::NoMeaning, NameKind::Connective, '&', 0x80},
        {NameKind::Connective, NameKind::Connective, '&', std::nullopt},  // the alphabet has "&" itself
        {NameKind::NoMeaning, NameKind::NoMeaning, '&', std::nullopt},    // the logic has no such symbol
        {NameKind::NoMeaning, NameKind::Connective, 'x', std::nullopt},   // no symbol's sign
        {NameKind::NoMeaning, NameKind::Connective, '(', std::nullopt},
    };
    test::forEachCase(cases, &Case::typed, [&](const Case& c) {
        ExampleLogic logic;
        logic.fc.symbols.charClass[std::uint8_t('&')] = c.plainAmpersand;
        logic.fc.symbols.charClass[256 + 0x80] = c.ampersandSymbol;
        EXPECT_EQ(symbolTypedAs(logic.fc.symbols, std::uint8_t(c.typed)), c.symbol)
            << c.typed << " " << int(c.plainAmpersand) << " " << int(c.ampersandSymbol);
    });
}

}  // namespace
}  // namespace vtx::testing
