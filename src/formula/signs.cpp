#include "formula/signs.h"

#include <algorithm>
#include <array>

#include "text/cp866.h"

namespace vtx {

namespace {

struct SymbolRow {
    std::string_view name;  // " " = no name; empty past 0xA9
    char32_t sign;
};

// Codes without a name get signs of our own, none of them in code page 866.
constexpr std::array<SymbolRow, 48> kSymbols = {{
    {"&", U'&'},             {"lor", U'∨'},     {"supset", U'⊃'},  {"equiv", U'≡'},
    {"lnot", U'¬'},          {"forall", U'∀'},  {"exists", U'∃'},  {"sim", U'∼'},
    {"square", U'□'},        {"lozenge", U'◊'}, {" ", U'⊕'},       {" ", U'⊗'},
    {"land", U'∧'},          {"dot\\lor", U'⩒'}, {"rightarrow", U'→'}, {"leftrightarrow", U'↔'},
    {" ", U'∘'},             {" ", U'⊓'},       {" ", U'⊔'},       {"Gamma", U'Γ'},
    {"Delta", U'Δ'},         {"diamond", U'◇'}, {" ", U'⊑'},       {" ", U'⊒'},
    {"top", U'⊤'},           {"bot", U'⊥'},     {"Rightarrow", U'⇒'}, {"Leftrightarrow", U'⇔'},
    {"vdash", U'⊢'},         {"vDash", U'⊨'},   {"Vdash", U'⊩'},   {"epsilon", U'ε'},
    {"lambda", U'λ'},        {" ", U'∅'},       {" ", U'⊆'},       {" ", U'⊇'},
    {"cap", U'∩'},           {"cup", U'∪'},     {"subset", U'⊂'},  {"in", U'∈'},
    {" ", U'∉'},             {" ", U'⊬'},       {"", U'≠'},        {"", U'≤'},
    {"", U'≥'},              {"", U'⊣'},        {"", U'∗'},        {"", U'≈'},
}};

constexpr std::size_t kLookupWindow = 20;

}  // namespace

std::string_view symbolName(std::uint8_t code) {
    if (code < kFirstSymbolCode || code > kLastNamedSymbolCode) return {};
    return kSymbols[code - kFirstSymbolCode].name;
}

std::optional<std::uint8_t> lookupSymbolName(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kLookupWindow));
    for (int code = kFirstSymbolCode; code <= kLastNamedSymbolCode; ++code) {
        std::string_view name = kSymbols[std::size_t(code - kFirstSymbolCode)].name;
        if (text.starts_with(name)) return std::uint8_t(code);
    }
    return std::nullopt;
}

char32_t symbolSign(std::uint8_t code) {
    if (code < kFirstSymbolCode || code > kLastSymbolCode) return U'\uFFFD';
    return kSymbols[code - kFirstSymbolCode].sign;
}

std::optional<std::uint8_t> symbolCodeForSign(char32_t sign) {
    if (unicodeToCp866(sign)) return std::nullopt;
    for (std::size_t i = 0; i < kSymbols.size(); ++i)
        if (kSymbols[i].sign == sign) return std::uint8_t(kFirstSymbolCode + i);
    return std::nullopt;
}

std::string internalToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = std::uint8_t(text[i]);
        if (b == 0xFF && i + 1 < text.size()) {
            appendUtf8(out, symbolSign(std::uint8_t(text[++i])));
        } else {
            appendUtf8(out, b == 0xFF ? U'\uFFFD' : cp866ToUnicode(b));
        }
    }
    return out;
}

std::string utf8ToInternal(std::string_view utf8, bool backslashNames) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        if (backslashNames && utf8[0] == '\\') {
            std::string_view rest = utf8.substr(1);
            if (rest.starts_with('\\')) {
                out += '\\';
                utf8.remove_prefix(2);
                continue;
            }
            if (auto code = lookupSymbolName(rest); code && symbolName(*code) != " ") {
                out += symbolText(*code);
                utf8.remove_prefix(1 + symbolName(*code).size());
                continue;
            }
        }
        Utf8Char c = decodeUtf8(utf8);
        utf8.remove_prefix(c.length);
        if (auto code = symbolCodeForSign(c.value)) {
            out += symbolText(*code);
        } else if (auto byte = unicodeToCp866(c.value); byte && c.value != U'\uFFFD') {
            out += char(*byte);
        } else {
            out += '?';
        }
    }
    return out;
}

}  // namespace vtx
