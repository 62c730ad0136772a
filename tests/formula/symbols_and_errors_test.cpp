#include <gtest/gtest.h>

#include <set>

#include "formula/errors.h"
#include "formula/signs.h"
#include "support/test_case.h"
#include "text/cp866.h"

namespace vtx {
namespace {

TEST(SymbolNames, LookupByPrefix) {
    struct Row {
        std::string_view text;
        std::optional<std::uint8_t> code;
    };
    const Row rows[] = {
        {"forall x", 0x85},     {"Rightarrow", 0x9A}, {"rightarrow", 0x8E},     {"vDash", 0x9D},
        {"dot\\lor", 0x8D},     {"lor", 0x81},        {"leftrightarrow", 0x8F}, {"in", 0xA7},
        {"inter", 0xA7},        {" x", 0x8A},         {"nosuchname", std::nullopt},
        {"zzzzzzzzzzzzzzzzzzzzforall", std::nullopt}, {"", std::nullopt},
    };
    test::forEachCase(rows, &Row::text, [&](const Row& r) {
        EXPECT_EQ(lookupSymbolName(r.text), r.code) << r.text;
    });
}

TEST(SymbolNames, Table) {
    EXPECT_EQ(symbolName(0x91), " ");
    EXPECT_EQ(symbolName(0x9C), "vdash");
    EXPECT_EQ(symbolName(0x80), "&");
    EXPECT_EQ(symbolName(0xAA), "");
    EXPECT_EQ(symbolName(0x7F), "");
}

TEST(SymbolSigns, EveryCodeHasItsOwnSign) {
    std::set<char32_t> seen;
    for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code) {
        char32_t sign = symbolSign(std::uint8_t(code));
        EXPECT_TRUE(seen.insert(sign).second) << std::hex << code;
        if (code != 0x80) {
            EXPECT_EQ(symbolCodeForSign(sign), code) << std::hex << code;
        }
    }
    EXPECT_EQ(symbolSign(0x85), U'∀');
    EXPECT_EQ(symbolSign(0x9C), U'⊢');
    // A character of the code page stays a plain character.
    EXPECT_EQ(symbolCodeForSign(U'&'), std::nullopt);
    EXPECT_EQ(symbolCodeForSign(U'Ж'), std::nullopt);
}

TEST(SymbolSigns, InternalTextAndUtf8BothWays) {
    const std::string internal = "\xFF\x85x (P(x) \xFF\x82 " "\x8F\xE0\xA8" "\xFF\x9C";  // ∀x (P(x) ⊃ При⊢
    EXPECT_EQ(internalToUtf8(internal), "∀x (P(x) ⊃ При⊢");
    EXPECT_EQ(utf8ToInternal("∀x (P(x) ⊃ При⊢"), internal);
    EXPECT_EQ(utf8ToInternal("\\forall x \\\\ \\nosuch", true), "\xFF\x85 x \\ \\nosuch");
    EXPECT_EQ(utf8ToInternal("\\forall", false), "\\forall");
    EXPECT_EQ(internalToUtf8("a\xFF"), "a\uFFFD");
    EXPECT_EQ(utf8ToInternal("日"), "?");
}

TEST(ErrorTable, MessagesInCodePage866) {
    EXPECT_EQ(errorMessage(0), "OK");
    // "Тип имени неизвестен", byte for byte.
    EXPECT_EQ(errorMessage(1), "\x92\xA8\xAF \xA8\xAC\xA5\xAD\xA8 \xAD\xA5\xA8\xA7\xA2\xA5\xE1\xE2\xA5\xAD");
    EXPECT_EQ(errorMessage(26), "Путь(path) не найден"_cp866);
    EXPECT_EQ(errorMessage(32), "Не могу записать в файл Veritrax.cn"_cp866);
    EXPECT_EQ(errorMessage(34), "Несовместимые типы подвыводов"_cp866);
    for (int n = 1; n <= kErrorMessageCount; ++n) {
        EXPECT_FALSE(errorMessage(n).empty()) << n;
        EXPECT_LE(errorMessage(n).size(), 35u) << n;
    }
    EXPECT_TRUE(errorMessage(35).empty());
    EXPECT_TRUE(errorMessage(-1).empty());
}

TEST(Cp866, RoundTripOfEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    EXPECT_EQ(utf8ToCp866(cp866ToUtf8(all)), all);
    EXPECT_EQ(cp866ToUtf8("\xB1\xFB"), "▒√");
    EXPECT_EQ(utf8ToCp866("\xC3\x28 ok"), "?( ok");  // malformed UTF-8
}

}  // namespace
}  // namespace vtx
