// The symbol table: every name that can occur in a formula of the loaded
// logic, the character classes that decide a name's kind by its first
// character, the syntactic categories callers ask trees to have, and the
// fresh names that stand for a rule's temporary names.
//
// The table grows in regions that end at the counters logicNameCount,
// ruleNameCount, axiomNameCount and currentNameCount; a lookup sees only the
// entries up to the counter it is given, and setting a counter back drops
// its region.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "formula/diagnostic.h"
#include "formula/term.h"

namespace vtx {

enum class NameKind : std::uint8_t {
    IndivVar = 0,
    TempVar = 1,
    Function = 2,
    TempFunction = 3,
    LocalSubst = 4,
    GlobalSubst = 5,
    Predicate = 6,
    Connective = 7,
    Quantifier = 8,
    LeftBracket = 9,
    RightBracket = 10,
    Separator = 11,
    MetaTerm = 12,
    MetaFormula = 13,
    NoMeaning = 14,
};

inline constexpr int kNameKindCount = 15;

// Kinds 0..8 are the operators of the parser.
constexpr bool isOperatorKind(NameKind k) { return std::uint8_t(k) <= std::uint8_t(NameKind::Quantifier); }

// The kind's name as the code spells it ("IndivVar"), for reports.
std::string_view nameKindName(NameKind kind);

// The two forms under which a kind is written as a key of "Letter Sort".
struct NameKindForms {
    std::string_view first;
    std::string_view second;
};
NameKindForms nameKindForms(NameKind kind);

// The kind whose first or second form equals the key, trailing blanks not
// counting (letter case counts).
std::optional<NameKind> nameKindFromKey(std::string_view key);

// At most five bytes; a special symbol counts two. Kept as one 8-byte word
// (length, five bytes, zero padding) so that lookups compare a text with one
// comparison.
class NameText {
public:
    static constexpr int kMaxLength = 5;

    // The first five bytes of s. The word is put together in a register and
    // stored whole: stored byte by byte, the lookup's load of it right after
    // would wait for the bytes (every name a parse reads comes through here).
    static NameText of(std::string_view s) {
        const std::size_t n = std::min<std::size_t>(s.size(), kMaxLength);
        NameText t;
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t k = 0;
            for (std::size_t i = n; i > 0; --i) k = (k << 8) | std::uint8_t(s[i - 1]);
            k = (k << 8) | n;
            std::memcpy(t.raw_, &k, sizeof k);
        } else {
            t.raw_[0] = char(n);
            std::memcpy(t.raw_ + 1, s.data(), n);
        }
        return t;
    }
    std::string_view view() const { return {raw_ + 1, std::size_t(std::uint8_t(raw_[0]))}; }
    std::size_t size() const { return std::uint8_t(raw_[0]); }
    std::uint64_t key() const {
        std::uint64_t k;
        std::memcpy(&k, raw_, sizeof k);
        return k;
    }
    friend bool operator==(const NameText& a, const NameText& b) { return a.key() == b.key(); }

private:
    alignas(8) char raw_[8] = {};
};

static_assert(sizeof(NameText) == 8 && std::is_trivially_copyable_v<NameText>);

inline constexpr std::uint16_t kArityUnfixed = 100;

struct NameEntry {
    NameText text;
    NameKind kind = NameKind::NoMeaning;
    std::uint16_t arity = kArityUnfixed;       // all arguments
    std::uint16_t rightArity = kArityUnfixed;  // those written after the name
    std::uint16_t priority = 0;                // larger binds tighter
    std::int16_t alias = 0;                    // alias table number; 0 = none
    std::uint8_t withdrawn = 0;
};

inline constexpr int kNameCapacity = 300;

struct NameTable {
    // Entries 1..300; entry 0 is never used.
    std::array<NameEntry, kNameCapacity + 1> entries{};
    std::uint16_t logicNameCount = 2;
    std::uint16_t ruleNameCount = 2;
    std::uint16_t axiomNameCount = 2;
    std::uint16_t currentNameCount = 2;
    std::uint16_t lastFoundName = 0;

    NameEntry& operator[](int i) { return entries[std::size_t(i)]; }
    const NameEntry& operator[](int i) const { return entries[std::size_t(i)]; }
    int indexOf(const NameEntry* e) const { return int(e - entries.data()); }
};

enum class SyntacticCategory : std::uint8_t {
    FormulaOrTerm = 0,
    FormulaOrHole = 1,
    Formula = 2,
    Term = 3,
    IndivOrTempVar = 4,
    IndivVarOnly = 5,
    TempVarOrFunction = 6,
    Hole = 7,
};

// The word the substitution prompt shows for a category (cp866, 17 columns
// with trailing blanks), and the English label kept beside it.
std::string_view categoryPromptWord(SyntacticCategory c);
std::string_view categoryLabel(SyntacticCategory c);

// Whether a node (or no node) is of a category; a LocalSubst node is judged
// by its body, the last of its three arguments.
bool isOfCategory(SyntacticCategory c, const TermNode* node);

class SymbolTable {
public:
    SymbolTable();
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    NameTable names;
    // Entry c: the kind of names beginning with byte c; entry 256 + b: with
    // the special symbol 0xFF b.
    std::array<NameKind, 512> charClass{};
    std::array<std::uint16_t, kNameKindCount> defaultPriority{};

    // The characters fresh temporary names are made from; a special symbol
    // is kept as its code byte with the flag set.
    std::uint8_t tempVarLetter = 0;
    bool tempVarLetterIsSymbol = false;
    std::uint8_t tempFunctionLetter = 0;
    bool tempFunctionLetterIsSymbol = false;
    std::uint16_t tempVarCounter = 0;
    std::uint16_t tempFunctionCounter = 0;
    std::vector<std::pair<NameText, NameEntry*>> tempNameCache;

    // Private entries outside the table, never found by a lookup.
    NameEntry turnstileName, queryMarkerName, bangMarkerName, plusMarkerName;

    // Reserved nodes.
    TermNode leftBracketNode, rightBracketNode;
    TermNode turnstileNode, queryMarkerNode, bangMarkerNode, plusMarkerNode;

    // The class of the character at the front of s (one byte, or a special
    // symbol); NoMeaning for a lone 0xFF at the end.
    NameKind classOf(std::string_view s) const;

    // Index of the first entry 1..counter that is not withdrawn and has this
    // text (cut to five bytes); made at counter + 1 when missing. Error 5
    // when the region is full.
    Result<int> lookupName(std::string_view text, NameKind kind, std::uint16_t& counter);

    // The first index i with a < i <= z of that kind, not withdrawn; a when none.
    int nextNameOfKind(NameKind kind, int a, int z) const;

    // The fresh name for a temporary name during one rule application, with
    // a text no name in use has; error 5 when the table is full.
    Result<NameEntry*> makeTempName(const NameEntry& e);

    // Sets currentNameCount back (or forward) and forgets the fresh names.
    void resetCurrentNames(std::uint16_t count);

    // Retires a temporary variable after a global substitution: later parses
    // of the same text make a new entry.
    void withdrawName(std::string_view text);

private:
    // Whether an entry in use (1..currentNameCount, not withdrawn) has this text.
    bool namesInUse(const NameText& text) const;
};

}  // namespace vtx
