#include "files/derivation_reader.h"

#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "files/formula_round_trip.h"
#include "formula/borrowed_names.h"
#include "formula/parser.h"
#include "logic/escaped_line.h"

namespace vtx {

namespace {

constexpr int kGroupLines = 14;
constexpr std::size_t kMaxSaveId = 20;
constexpr std::size_t kMaxJustification = 10;

template <typename T>
bool parseInteger(std::string_view text, T& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads the lines of the file one field at a time; the first fault stops it.
class GroupScanner {
public:
    explicit GroupScanner(NumberedLines& lines) : lines_(lines) {}

    std::optional<FileFault> fault;

    bool text(std::string& out, std::size_t limit = kMaxLineLength) {
        if (fault) return false;
        if (lines_.next(out, limit)) return true;
        fault = FileFault{FileFaultKind::Truncated, lines_.number() + 1};
        return false;
    }
    bool escaped(std::string& out) {
        std::string raw;
        if (!text(raw, kMaxEscapedLineLength)) return false;
        out = unescapeLine(raw);
        return true;
    }
    // A raw byte alone on its line, one of 0..max.
    bool byte(std::uint8_t& out, std::uint8_t max, FileFaultKind kind) {
        std::string raw;
        if (!text(raw)) return false;
        if (raw.size() == 1 && std::uint8_t(raw[0]) <= max) {
            out = std::uint8_t(raw[0]);
            return true;
        }
        return failHere(kind);
    }
    template <typename T>
    bool number(T& out) {
        std::string raw;
        if (!text(raw)) return false;
        return parseInteger(raw, out) || failHere(FileFaultKind::BadNumber);
    }
    bool failHere(FileFaultKind kind) {
        fault = FileFault{kind, lines_.number()};
        return false;
    }
    int line() const { return lines_.number(); }

private:
    NumberedLines& lines_;
};

// The tree of a formula line. The gap line prints as the turnstile, which
// the parser hands back as a copy: the derivation knows it by identity.
Result<FormulaTree> parseLine(FormulaContext& fc, std::string_view text, std::uint16_t& region) {
    Result<FormulaTree> parsed = parseFormula(fc, text, region, true, SyntacticCategory::Formula);
    if (isTurnstileAlone(fc, parsed.value)) parsed.value = &fc.symbols.turnstileNode;
    return parsed;
}

TermNode* markerOf(SymbolTable& symbols, std::string_view text) {
    if (text == "-->+") return &symbols.plusMarkerNode;
    if (text == "-->?") return &symbols.queryMarkerNode;
    return &symbols.bangMarkerNode;
}

int axiomCount(const Derivation& d) {
    int n = 0;
    for (const DerivationLine* l = d.firstLine(); l; l = l->next)
        if (l->justification.text == justification::axiom()) ++n;
    return n;
}

std::optional<FileFault> readGroups(GroupScanner& in, StagedDerivation& staged) {
    for (;;) {
        StagedGroup g;
        in.byte(g.kind, 2, FileFaultKind::BadKind);
        g.fileLine = in.line();
        in.escaped(g.formula);
        in.byte(g.gap, 1, FileFaultKind::BadGap);
        in.number(g.number);
        if (in.escaped(g.justification) && g.justification.size() > kMaxJustification)
            in.failHere(FileFaultKind::JustificationTooLong);
        for (int& r : g.refs) {
            std::int16_t value = 0;
            in.number(value);
            r = value;
        }
        if (in.fault) return in.fault;
        if (g.number == 0) {
            staged.protocolFollows = g.formula == "protocol";
            return std::nullopt;
        }
        if (g.justification == justification::axiom()) return FileFault{FileFaultKind::AxiomInFile, g.fileLine + 4};
        staged.groups.push_back(std::move(g));
    }
}

// Numbers, references and nesting, against the axioms that stay.
std::optional<FileFault> checkStructure(const StagedDerivation& staged, int axioms) {
    std::unordered_set<int> all;
    for (const StagedGroup& g : staged.groups) all.insert(g.number);
    std::unordered_set<int> present;
    for (int n = 1; n <= axioms; ++n) present.insert(n);
    int depth = 0;
    for (std::size_t i = 0; i < staged.groups.size(); ++i) {
        const StagedGroup& g = staged.groups[i];
        for (int r = 0; r < kMaxReferences; ++r) {
            int ref = g.refs[std::size_t(r)];
            if (ref == 0 || present.count(ref)) continue;
            FileFaultKind kind =
                ref > 0 && all.count(ref) ? FileFaultKind::ReferenceToLaterLine : FileFaultKind::ReferenceToNoLine;
            return FileFault{kind, g.fileLine + 5 + r};
        }
        if (!present.insert(g.number).second) return FileFault{FileFaultKind::NumberUsedTwice, g.fileLine + 3};
        if (g.kind == 1) {
            if (i + 1 == staged.groups.size()) return FileFault{FileFaultKind::EmptySubderivation, g.fileLine};
            ++depth;
        } else if (g.kind == 2 && depth > 0) {
            --depth;
        }
    }
    if (depth > 0) {
        int endLine = staged.groups.back().fileLine + kGroupLines;
        return FileFault{FileFaultKind::UnclosedSubderivation, endLine};
    }
    return std::nullopt;
}

// Parses every formula as the build will, against the name table as
// clearing leaves it, and then puts the names, the counters and the heap
// back as they were.
std::optional<FileFault> checkFormulas(const StagedDerivation& staged, FormulaContext& fc) {
    SymbolTable& symbols = fc.symbols;
    BorrowedNames borrowed(fc);

    std::uint16_t region = symbols.names.axiomNameCount;
    symbols.tempVarCounter = staged.tempVarCounter;
    symbols.tempFunctionCounter = staged.tempFunctionCounter;
    std::optional<FileFault> fault;
    std::vector<const TermNode*> trees;
    std::vector<int> treeLines;
    for (const StagedGroup& g : staged.groups) {
        // Only the turnstile line is a gap: a gap mark on a formula or an
        // owner would let a rule take the line for the gap of a goal.
        if (g.kind == 1 && g.gap) {
            fault = FileFault{FileFaultKind::BadGap, g.fileLine + 2};
            break;
        }
        if (g.kind == 1) continue;
        Result<FormulaTree> parsed = parseLine(fc, g.formula, region);
        FormulaTree tree = parsed.value;
        if (!tree) {
            fault = FileFault{FileFaultKind::FormulaRejected, g.fileLine + 1, parsed.error ? parsed.error->code : 0};
            break;
        }
        if (g.gap && tree != &symbols.turnstileNode) {
            fault = FileFault{FileFaultKind::BadGap, g.fileLine + 2};
            break;
        }
        trees.push_back(tree);
        treeLines.push_back(g.fileLine + 1);
    }
    // Saved again, the derivation must read again: each formula as it would
    // be written, read in the order of the file.
    if (!fault) {
        int notKept = firstFormulaNotKept(fc, trees, staged.tempVarCounter, staged.tempFunctionCounter);
        if (notKept >= 0) fault = FileFault{FileFaultKind::FormulaNotKept, treeLines[std::size_t(notKept)]};
    }
    return fault;
}

// What File/New makes: premises, gap lines and the goals after them, at
// the top level and resting on nothing. Every other line of a file is a
// claim that the file alone makes.
bool stated(const StagedGroup& g, bool topLevel, bool afterGap) {
    bool noRefs = true;
    for (int r : g.refs) noRefs = noRefs && r == 0;
    if (!topLevel || g.kind == 1 || !noRefs) return false;
    if (g.gap) return g.justification.empty();
    return g.justification == "premise" || (afterGap && g.justification.empty());
}

}  // namespace

std::string describe(const FileFault& fault) {
    std::string what;
    switch (fault.kind) {
        case FileFaultKind::Truncated: what = "the file ends too early"; break;
        case FileFaultKind::BadKind: what = "a group kind that is not 0, 1 or 2"; break;
        case FileFaultKind::BadGap: what = "a gap byte that is not 0 or 1, or a gap that is not the turnstile"; break;
        case FileFaultKind::BadNumber: what = "not a number in range"; break;
        case FileFaultKind::JustificationTooLong: what = "a justification longer than 10 characters"; break;
        case FileFaultKind::AxiomInFile: what = "a line justified as an axiom"; break;
        case FileFaultKind::FormulaNotKept: what = "a formula that would not read back once saved"; break;
        case FileFaultKind::FormulaRejected:
            what = "a formula that does not parse (error " + std::to_string(fault.error) + ")";
            break;
        case FileFaultKind::NumberUsedTwice: what = "a line number used twice"; break;
        case FileFaultKind::ReferenceToLaterLine: what = "a reference to a later line"; break;
        case FileFaultKind::ReferenceToNoLine: what = "a reference to no line"; break;
        case FileFaultKind::EmptySubderivation: what = "a subderivation without lines"; break;
        case FileFaultKind::UnclosedSubderivation: what = "a subderivation that is never closed"; break;
    }
    return "line " + std::to_string(fault.fileLine) + ": " + what;
}

std::variant<StagedDerivation, FileFault> stageDerivation(NumberedLines& lines, Engine& engine) {
    auto staged = stageDerivation(lines, engine, nullptr);
    if (auto* fault = std::get_if<FileFault>(&staged)) return *fault;
    return std::get<StagedDerivation>(std::move(staged));
}

std::variant<StagedDerivation, FileFault, OtherLogicDeclined> stageDerivation(
    NumberedLines& lines, Engine& engine, const std::function<bool(std::string_view saveId)>& readOtherLogic) {
    StagedDerivation staged;
    GroupScanner in(lines);
    if (in.text(staged.saveId)) staged.saveId.resize(std::min(staged.saveId.size(), kMaxSaveId));
    if (readOtherLogic && !in.fault && fromOtherLogic(staged, engine) && !readOtherLogic(staged.saveId))
        return OtherLogicDeclined{};
    in.number(staged.tempVarCounter);
    in.number(staged.tempFunctionCounter);
    if (in.fault) return *in.fault;
    if (auto fault = readGroups(in, staged)) return *fault;
    if (auto fault = checkStructure(staged, axiomCount(engine.derivation))) return *fault;
    if (auto fault = checkFormulas(staged, engine.fc)) return *fault;
    return staged;
}

bool fromOtherLogic(const StagedDerivation& staged, const Engine& engine) {
    return staged.saveId != std::string_view(engine.title.saveId).substr(0, kMaxSaveId);
}

void buildDerivation(Engine& engine, const StagedDerivation& staged) {
    Derivation& d = engine.derivation;
    FormulaContext& fc = engine.fc;
    d.clearDerivation();
    fc.symbols.tempVarCounter = staged.tempVarCounter;
    fc.symbols.tempFunctionCounter = staged.tempFunctionCounter;

    std::unordered_map<int, DerivationLine*> byNumber;
    int largest = 0;
    for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
        byNumber.emplace(l->number, l);
        largest = std::max(largest, int(l->number));
    }
    bool firstLineMode = d.firstLine() == nullptr;
    bool afterGap = false;
    for (const StagedGroup& g : staged.groups) {
        FormulaTree formula = g.kind == 1 ? markerOf(fc.symbols, g.formula)
                                          : parseLine(fc, g.formula, fc.symbols.names.currentNameCount).value;
        Justification j;
        j.text = std::string_view(g.justification);
        for (int r = 0; r < kMaxReferences; ++r) {
            auto found = byNumber.find(g.refs[std::size_t(r)]);
            j.refs[std::size_t(r)] = found == byNumber.end() ? nullptr : found->second;
        }
        // The file does not say which references are premise lines: those
        // before the first subderivation are taken to be.
        while (j.premiseRefs < kMaxReferences && j.refs[j.premiseRefs] && !j.refs[j.premiseRefs]->ownsSubderivation())
            ++j.premiseRefs;
        DerivationLine* line;
        if (firstLineMode) {
            d.openSubderivation(formula);
            d.enterSubderivation();
            line = d.currentLine();
            d.justify(line, j);
        } else {
            line = d.insertAfter(formula, j);
            d.setCurrent(line);
        }
        line->number = g.number;
        d.setGap(line, g.gap != 0);
        line->unverified = !stated(g, line->owner == &d.derivationRoot, afterGap);
        afterGap = line->owner == &d.derivationRoot && g.gap;
        byNumber.emplace(g.number, line);
        largest = std::max(largest, int(g.number));
        firstLineMode = g.kind == 1;
        if (g.kind == 2 && d.currentOwner() != &d.derivationRoot) {
            DerivationLine* owner = d.currentOwner();
            d.leaveSubderivation();
            d.collectHypothesisVars(owner);
        }
    }
    d.lineCounter = std::uint16_t(largest + 1);
    d.collectHypothesisVars(&d.derivationRoot);
    d.unverifiedMarksChanged();
}

ReadOutcome ReadDerivation(NumberedLines& lines, Engine& engine, OpenDecisions& decisions) {
    // The logic is asked about before any formula is read in this one.
    auto staged = stageDerivation(lines, engine, [&](std::string_view saveId) { return decisions.readOtherLogic(saveId); });
    if (std::holds_alternative<OtherLogicDeclined>(staged)) return {ReadOutcome::Status::Declined, {}, false};
    if (auto* fault = std::get_if<FileFault>(&staged)) return {ReadOutcome::Status::Fault, *fault, false};
    const StagedDerivation& s = std::get<StagedDerivation>(staged);
    buildDerivation(engine, s);
    bool replay = s.protocolFollows && decisions.startProtocol();
    return {ReadOutcome::Status::Read, {}, replay};
}

}  // namespace vtx
