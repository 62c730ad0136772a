#include "engine/logic_loader.h"

#include <cerrno>
#include <optional>

#include "formula/parser.h"
#include "formula/signs.h"
#include "logic/sectioned_file.h"
#include "platform/host_file_system.h"

namespace vtx {

namespace {

constexpr std::size_t kRuleLabelMax = 10;

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

std::string withoutDollars(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '$') out += c;
    return out;
}

// A decimal number of at most nine digits, with a leading "-" where allowed.
std::optional<long> decimal(std::string_view s, bool allowSign = false) {
    bool negative = allowSign && !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    if (s.empty() || s.size() > 9) return std::nullopt;
    long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

std::vector<std::string_view> splitCommas(std::string_view s) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t comma = s.find(',');
        parts.push_back(trimText(s.substr(0, comma)));
        if (comma == std::string_view::npos) return parts;
        s.remove_prefix(comma + 1);
    }
}

std::optional<NameKind> kindOfKey(std::string_view key) {
    for (int k = 0; k < kNameKindCount; ++k) {
        NameKindForms forms = nameKindForms(NameKind(k));
        if (keysEqual(key, forms.first) || keysEqual(key, forms.second)) return NameKind(k);
    }
    return std::nullopt;
}

class LogicLoader {
public:
    LogicLoader(Engine& engine, FileSystem& files, std::string_view fileName, LogicLoadReport& report)
        : e_(engine), fc_(engine.fc), st_(engine.fc.symbols), source_(openSectionedFile(files, fileName)),
          report_(report) {
        report_.fileFound = files.fileExists(fileName);
        report_.readError = source_.error() == EINVAL || source_.error() == EFBIG ? source_.error() : 0;
    }

    void load() {
        report_.encoding = source_.problems();
        e_.title = readTitle(source_);
        readLetterSort();
        st_.names.logicNameCount = 2;
        readNameTable();

        // A logic loaded before: its rules, axioms and derivation go.
        if (e_.logicLoaded) fc_.heap.release(e_.layers.afterNameTable);
        e_.layers.afterNameTable = fc_.heap.mark();
        st_.names.ruleNameCount = st_.names.logicNameCount;
        e_.rules.clear();
        readRules();

        e_.layers.afterRules = fc_.heap.mark();
        e_.derivation.resetDerivation();
        readAxioms();
        st_.names.axiomNameCount = st_.names.currentNameCount;
        e_.layers.afterAxioms = fc_.heap.mark();
        e_.derivation.clearDerivation();
        e_.logicLoaded = true;
    }

private:
    // Every logic classifies its characters afresh: a class left by the logic
    // loaded before would let formulas be typed here that the file cannot
    // give back, so a derivation saved (or recorded) after a switch would
    // not open again in a run that loads this logic first.
    void readLetterSort() {
        st_.charClass.fill(NameKind::NoMeaning);
        st_.tempVarLetter = st_.tempFunctionLetter = 0;
        st_.tempVarLetterIsSymbol = st_.tempFunctionLetterIsSymbol = false;
        readSection(source_, "Letter Sort", [&](std::string_view key, std::string_view value) {
            auto kind = kindOfKey(key);
            if (!kind) return;
            for (std::string_view item : splitCommas(value)) classify(withoutDollars(item), *kind);
        }, SectionMode::KeyValue);
    }

    void classify(std::string_view item, NameKind kind) {
        if (item.empty()) return;
        std::uint8_t letter;
        // A sign is written by its name ("\\forall"), or, in a UTF-8 file, as
        // itself, which reading has made the symbol already.
        bool symbol = item[0] == '\\' || (item[0] == kSymbolPrefix && item.size() > 1);
        if (symbol) {
            auto code = item[0] == kSymbolPrefix ? std::optional<std::uint8_t>(std::uint8_t(item[1]))
                                                  : lookupSymbolName(item.substr(1));
            if (!code) return;
            letter = *code;
            st_.charClass[256 + letter] = kind;
        } else {
            letter = std::uint8_t(item[0]);
            st_.charClass[letter] = kind;
        }
        if (kind == NameKind::TempVar) {
            st_.tempVarLetter = letter;
            st_.tempVarLetterIsSymbol = symbol;
        } else if (kind == NameKind::TempFunction) {
            st_.tempFunctionLetter = letter;
            st_.tempFunctionLetterIsSymbol = symbol;
        }
    }

    void readNameTable() {
        readSection(source_, "Name Table", [&](std::string_view line, std::string_view) {
            if (st_.names.logicNameCount >= kNameCapacity) return;
            std::string text = withoutDollars(line);
            std::vector<std::string_view> f = splitCommas(text);
            if (f.size() < 5) return;
            auto kind = decimal(f[1]);
            auto arity = decimal(f[2]);
            auto right = decimal(f[3]);
            auto offset = decimal(f[4], true);
            if (!kind || !arity || !right || !offset || *kind >= kNameKindCount || *arity > 0xFFFF || *right > 0xFFFF)
                return;
            NameEntry& entry = st_.names[++st_.names.logicNameCount];
            entry = NameEntry{};
            entry.text = NameText::of(nameField(f[0]));
            entry.kind = NameKind(*kind);
            entry.arity = std::uint16_t(*arity);
            entry.rightArity = std::uint16_t(*right);
            long priority = st_.defaultPriority[std::size_t(*kind)] + *offset;
            entry.priority = std::uint16_t(std::clamp(priority, 0L, 0xFFFFL));
        }, SectionMode::Lines);
    }

    // "\" and a symbol name is that symbol and what follows the name; any
    // other name is taken as written.
    static std::string nameField(std::string_view field) {
        if (field.starts_with('\\')) {
            if (auto code = lookupSymbolName(field.substr(1)))
                return symbolText(*code) + std::string(field.substr(1 + symbolName(*code).size()));
        }
        return std::string(field);
    }

    struct PendingRule {
        std::string header;
        std::optional<std::string> number;
        std::string name, anal;
        bool valid = false;
        bool hasText = false;
        int error = 0;
        std::vector<NameEntry*> strongVars;
        std::vector<std::pair<NameEntry*, NameEntry*>> nonFree;
    };

    void readRules() {
        PendingRule rule;
        readRepeatedSections(source_, "Rule", [&](std::string_view key, std::string_view value) {
            if (key == kBeginSection) {
                rule = PendingRule{};
                rule.header = std::string(value);
            } else if (key == kEndSection) {
                finishRule(rule);
            } else if (keysEqual(key, "Number")) {
                rule.number = std::string(value);
            } else if (keysEqual(key, "Name")) {
                rule.name = cut(value, kRuleLabelMax);
            } else if (keysEqual(key, "Anal")) {
                rule.anal = cut(value, kRuleLabelMax);
            } else if (keysEqual(key, "Rule")) {
                compile(rule, value);
            } else if (keysEqual(key, "StrongVar")) {
                strongVar(rule, value);
            } else if (keysEqual(key, "NonFree")) {
                nonFree(rule, value);
            }
        }, SectionMode::KeyValue);
    }

    // What the program shows the user, in the order met, and what the
    // checker lists.
    void problemShown(const PendingRule& rule, Diagnostic error) {
        error.where = Where::ruleSection(rule.header);
        report_.messages.push_back(std::move(error));
    }

    void compile(PendingRule& rule, std::string_view text) {
        rule.hasText = true;
        std::optional<Diagnostic> failure = compileRule(fc_, e_.rules, 0, decodeLogicText(text));
        rule.valid = !failure;
        rule.error = failure ? failure->code : 0;
        if (failure) problemShown(rule, *failure);
    }

    NameEntry* ruleName(const PendingRule& rule, std::string_view text) {
        Result<int> index = st_.lookupName(decodeLogicText(text), NameKind::IndivVar, st_.names.ruleNameCount);
        if (index.error) {
            report_.otherErrors.push_back(index.error->code);
            problemShown(rule, *index.error);
            return nullptr;
        }
        return &st_.names[index.value];
    }

    void tooMany(const PendingRule& rule) {
        report_.otherErrors.push_back(err::TooManyStrongVars);
        problemShown(rule, Diagnostic(err::TooManyStrongVars));
    }

    void strongVar(PendingRule& rule, std::string_view value) {
        if (rule.strongVars.size() == kMaxStrongVars) return tooMany(rule);
        if (NameEntry* n = ruleName(rule, value)) rule.strongVars.push_back(n);
    }

    void nonFree(PendingRule& rule, std::string_view value) {
        std::size_t comma = value.find(',');
        if (comma == std::string_view::npos) return;
        std::string_view formula = trimText(value.substr(0, comma));
        std::string_view variable = trimText(value.substr(comma + 1));
        if (formula.empty() || variable.empty()) return;
        if (rule.nonFree.size() == kMaxNonFreePairs) return tooMany(rule);
        NameEntry* f = ruleName(rule, formula);
        NameEntry* v = f ? ruleName(rule, variable) : nullptr;
        if (f && v) rule.nonFree.emplace_back(f, v);
    }

    void finishRule(PendingRule& rule) {
        auto problem = [&](int error, std::string reason) {
            report_.rules.push_back({rule.header, error, std::move(reason)});
        };
        if (!rule.hasText) return problem(0, "no rule text");
        if (!rule.valid) return problem(rule.error, "");
        if (!rule.number) return problem(0, "no number");
        auto number = decimal(*rule.number);
        if (!number) return problem(0, "number " + *rule.number + " is not a decimal number");
        if (*number < 1 || *number > kRuleSlots) return problem(0, "number " + *rule.number + " out of range");

        InferenceRule* compiled = e_.rules.slots[0];
        e_.rules.slots[0] = nullptr;
        compiled->name.assign(rule.name);
        compiled->anal.assign(rule.anal);
        for (std::size_t i = 0; i < rule.strongVars.size(); ++i) compiled->strongVars[i] = rule.strongVars[i];
        for (std::size_t i = 0; i < rule.nonFree.size(); ++i) {
            compiled->nonFreeFormulas[i] = rule.nonFree[i].first;
            compiled->nonFreeVars[i] = rule.nonFree[i].second;
        }
        InferenceRule*& slot = e_.rules.slots[std::size_t(*number)];
        if (slot) problem(0, "number " + std::to_string(*number) + " used again; the earlier rule is replaced");
        slot = compiled;
    }

    // The axioms stop where the heap would keep less than a quarter of
    // itself for the derivation: a logic that does not fit is loaded up to
    // what fits, and the program stays usable.
    void readAxioms() {
        const std::size_t reserve = fc_.heap.capacity() / 4;
        readSection(source_, "Axioms", [&](std::string_view line, std::string_view) {
            ++report_.axiomsInFile;
            if (report_.axiomsLeftOut > 0 || fc_.heap.remaining() < reserve) {
                ++report_.axiomsLeftOut;
                return;
            }
            Result<FormulaTree> f = parseFormula(fc_, decodeLogicText(line), st_.names.currentNameCount, true,
                                                 SyntacticCategory::Formula);
            if (f.value) e_.derivation.addAxiom(f.value);
            else report_.axioms.push_back({std::string(line), f.error ? f.error->code : 0});
        }, SectionMode::Lines);
    }

    Engine& e_;
    FormulaContext& fc_;
    SymbolTable& st_;
    // The file, read once for all its sections.
    const SourceFile source_;
    LogicLoadReport& report_;
};

}  // namespace

LogicLoadReport loadLogic(Engine& engine, FileSystem& files, std::string_view fileName) {
    LogicLoadReport report;
    LogicLoader(engine, files, fileName, report).load();
    return report;
}

}  // namespace vtx
