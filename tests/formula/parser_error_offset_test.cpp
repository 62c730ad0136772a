// A parse that fails tells where in its text it found the fault, so that an
// editor can put the cursor there.
#include <gtest/gtest.h>

#include "example_logic.h"
#include "formula/parser.h"
#include "support/test_case.h"

namespace vtx::testing {
namespace {

TEST(ParserErrorOffset, TheFaultIsWhereTheParseStopped) {
    struct Case {
        const char* text;
        std::size_t offset;
    };
    const Case cases[] = {
        {"P(x", 3},          // a bracket never closed: at the end
        {"P(x & P y", 4},    // ... or where its arguments stop
        {"P x)", 3},         // a right bracket too many
        {"P x & @", 6},      // a name of no kind the logic knows
    };
    test::forEachCase(cases, &Case::text, [&](const Case& c) {
        ExampleLogic logic;
        EXPECT_EQ(logic.parse(c.text), nullptr) << c.text;
        ASSERT_NE(logic.parseError(), 0) << c.text;
        EXPECT_EQ(logic.parseFault->offset, c.offset) << c.text << ": error " << logic.parseError();
    });
}

}  // namespace
}  // namespace vtx::testing
