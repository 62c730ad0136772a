#include "formula/names.h"

#include <algorithm>
#include <string>

#include "text/cp866.h"

namespace vtx {

namespace {

struct KindRow {
    std::string_view name;
    NameKindForms forms;
    std::uint16_t defaultPriority;
};

constexpr std::array<KindRow, kNameKindCount> kKinds = {{
    {"IndivVar", {"INDIV. VAR.", "INDIV VAR"}, 60},
    {"TempVar", {"TEMP.IND.VAR.", "DUMMY VAR"}, 60},
    {"Function", {"FUNCTION", "FUNCTION"}, 50},
    {"TempFunction", {"TEMP.FUNCTION", "SCOLEM FUNCTION"}, 50},
    {"LocalSubst", {"LOCAL SUBST.", "LOCAL SUBST"}, 30},
    {"GlobalSubst", {"GLOBAL SUBST.", "GLOBAL SUBST"}, 0},
    {"Predicate", {"PREDICATE.", "PREDICATE"}, 40},
    {"Connective", {"LOGICAL.LINK", "LOGICAL CONNECTIVE"}, 20},
    {"Quantifier", {"QUANTOR", "QUANTIFIER"}, 20},
    {"LeftBracket", {"LEFT BR.", "LEFT BR."}, 0},
    {"RightBracket", {"RIGHT BR.", "RIGHT BR."}, 0},
    {"Separator", {"SEPARATOR", "SEPARATOR"}, 0},
    {"MetaTerm", {"ABSTRACT TERM", "METATERM"}, 0},
    {"MetaFormula", {"ABSTRACT FORM", "METAFORMULA"}, 40},
    {"NoMeaning", {"NO MEANING", "NO MEANING"}, 0},
}};

struct CategoryRow {
    std::string_view promptWord;
    std::string_view label;
};

constexpr std::array<CategoryRow, 8> kCategories = {{
    {"формулу или терм "_cp866, "FORMULA or TERM"},
    {"FORMULA or GL.SUB", "FORMULA or GL.SUB"},
    {"формулу          "_cp866, "FORMULA"},
    {"терм             "_cp866, "TERM"},
    {"индив.или вр.пер."_cp866, "INDIV or TEMP.VAR"},
    {"индивидную перем."_cp866, "INDIV VARIABLE"},
    {"TEMP.VAR.or FUNC.", "TEMP.VAR.or FUNC."},
    {"HOLE             ", "HOLE"},
}};

std::string_view trimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The text of a temporary letter: one byte, or the two bytes of a symbol.
std::string letterText(std::uint8_t letter, bool isSymbol) {
    std::string s;
    if (isSymbol) s += '\xFF';
    s += char(letter);
    return s;
}

void makeNode(TermNode& node, NameEntry* name) { node = TermNode{nullptr, nullptr, name, 1, 0}; }

void makePrivateEntry(NameEntry& e, std::string_view text) {
    e = NameEntry{};
    e.text = NameText::of(text);
    e.kind = NameKind::NoMeaning;
    e.arity = 0;
    e.rightArity = 0;
    e.priority = 0;
}

}  // namespace

NameKindForms nameKindForms(NameKind kind) { return kKinds[std::size_t(kind)].forms; }
std::string_view nameKindName(NameKind kind) { return kKinds[std::size_t(kind)].name; }

std::optional<NameKind> nameKindFromKey(std::string_view key) {
    key = trimTrailingBlanks(key);
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (key == kKinds[i].forms.first || key == kKinds[i].forms.second) return NameKind(i);
    return std::nullopt;
}

std::string_view categoryPromptWord(SyntacticCategory c) { return kCategories[std::size_t(c)].promptWord; }
std::string_view categoryLabel(SyntacticCategory c) { return kCategories[std::size_t(c)].label; }

namespace {

constexpr std::uint16_t bit(NameKind k) { return std::uint16_t(1u << unsigned(k)); }

// The kinds each category accepts, as bit sets.
constexpr std::array<std::uint16_t, 8> kCategoryKinds = [] {
    using K = NameKind;
    std::array<std::uint16_t, 8> m{};
    constexpr std::uint16_t formula = bit(K::MetaFormula) | bit(K::Predicate) | bit(K::Quantifier) | bit(K::Connective);
    m[0] = std::uint16_t(0x7FFF & ~bit(K::GlobalSubst));
    m[1] = formula | bit(K::GlobalSubst);
    m[2] = formula;
    m[3] = bit(K::MetaTerm) | bit(K::Function) | bit(K::IndivVar) | bit(K::TempVar) | bit(K::TempFunction);
    m[4] = bit(K::IndivVar) | bit(K::TempVar);
    m[5] = bit(K::IndivVar);
    m[6] = bit(K::TempFunction) | bit(K::TempVar);
    m[7] = bit(K::GlobalSubst);
    return m;
}();

}  // namespace

bool isOfCategory(SyntacticCategory c, const TermNode* node) {
    if (!node) return c != SyntacticCategory::FormulaOrTerm;
    NameKind k = node->name->kind;
    bool judgedByBody = k == NameKind::LocalSubst && (c == SyntacticCategory::FormulaOrHole ||
                                                     c == SyntacticCategory::Formula || c == SyntacticCategory::Term);
    if (judgedByBody) {
        // A local substitution is what its body, the last argument, is.
        const TermNode* body = node->child;
        while (body && body->next) body = body->next;
        return isOfCategory(c, body);
    }
    return kCategoryKinds[std::size_t(c)] & bit(k);
}

SymbolTable::SymbolTable() {
    charClass.fill(NameKind::NoMeaning);
    for (std::size_t i = 0; i < kKinds.size(); ++i) defaultPriority[i] = kKinds[i].defaultPriority;

    NameEntry& left = names[1];
    NameEntry& right = names[2];
    left = NameEntry{};
    left.text = NameText::of("(");
    left.kind = NameKind::LeftBracket;
    left.priority = 0;
    right = NameEntry{};
    right.text = NameText::of(")");
    right.kind = NameKind::RightBracket;
    right.priority = 0;

    makePrivateEntry(turnstileName, "\xFF\x9C");
    makePrivateEntry(queryMarkerName, "-->?");
    makePrivateEntry(bangMarkerName, "-->!");
    makePrivateEntry(plusMarkerName, "-->+");
    makeNode(leftBracketNode, &left);
    makeNode(rightBracketNode, &right);
    makeNode(turnstileNode, &turnstileName);
    makeNode(queryMarkerNode, &queryMarkerName);
    makeNode(bangMarkerNode, &bangMarkerName);
    makeNode(plusMarkerNode, &plusMarkerName);
}

NameKind SymbolTable::classOf(std::string_view s) const {
    if (s.empty()) return NameKind::NoMeaning;
    auto c = std::uint8_t(s[0]);
    if (c != 0xFF) return charClass[c];
    if (s.size() < 2) return NameKind::NoMeaning;
    return charClass[256 + std::uint8_t(s[1])];
}

Result<int> SymbolTable::lookupName(std::string_view text, NameKind kind, std::uint16_t& counter) {
    NameText key = NameText::of(text);
    const std::uint64_t wanted = key.key();
    int last = std::min<int>(counter, kNameCapacity);
    for (int i = 1; i <= last; ++i) {
        const NameEntry& e = names[i];
        if (e.text.key() == wanted && !e.withdrawn) {
            names.lastFoundName = std::uint16_t(i);
            return i;
        }
    }
    if (counter >= kNameCapacity) return Result<int>::failed(Diagnostic(err::TooManyNames));
    ++counter;
    NameEntry& e = names[counter];
    e = NameEntry{};
    e.text = key;
    e.kind = kind;
    e.priority = defaultPriority[std::size_t(kind)];
    names.lastFoundName = counter;
    return counter;
}

int SymbolTable::nextNameOfKind(NameKind kind, int a, int z) const {
    z = std::min(z, kNameCapacity);
    for (int i = std::max(a, 0) + 1; i <= z; ++i)
        if (names[i].kind == kind && !names[i].withdrawn) return i;
    return a;
}

bool SymbolTable::namesInUse(const NameText& text) const {
    for (int i = 1; i <= names.currentNameCount; ++i)
        if (names[i].text == text && !names[i].withdrawn) return true;
    return false;
}

Result<NameEntry*> SymbolTable::makeTempName(const NameEntry& e) {
    for (auto& [text, entry] : tempNameCache)
        if (text == e.text) return entry;
    if (names.currentNameCount >= kNameCapacity) return Result<NameEntry*>::failed(Diagnostic(err::TooManyNames));
    bool isVar = e.kind == NameKind::TempVar;
    std::uint16_t& counter = isVar ? tempVarCounter : tempFunctionCounter;
    std::string letter = isVar ? letterText(tempVarLetter, tempVarLetterIsSymbol)
                               : letterText(tempFunctionLetter, tempFunctionLetterIsSymbol);
    // The counter passes over texts that already name something (a name the
    // user typed, such as T2): two variables must never look alike.
    NameText text;
    do {
        ++counter;
        text = NameText::of(letter + std::to_string(counter % 10000));
    } while (namesInUse(text));
    NameEntry& n = names[++names.currentNameCount];
    n = NameEntry{};
    n.text = text;
    n.kind = e.kind;
    std::uint16_t arity = !isVar && e.text.view() == letter ? kArityUnfixed : 0;
    n.arity = arity;
    n.rightArity = arity;
    n.priority = 9;
    tempNameCache.emplace_back(e.text, &n);
    return &n;
}

void SymbolTable::resetCurrentNames(std::uint16_t count) {
    names.currentNameCount = count;
    tempVarCounter = 0;
    tempFunctionCounter = 0;
    tempNameCache.clear();
}

void SymbolTable::withdrawName(std::string_view text) {
    if (int i = lookupName(text, NameKind::TempVar, names.currentNameCount).value) names[i].withdrawn = 1;
}

}  // namespace vtx
