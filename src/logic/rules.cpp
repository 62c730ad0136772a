#include "logic/rules.h"

#include "formula/parser.h"
#include "formula/signs.h"
#include "formula/tree.h"

namespace vtx {

int InferenceRule::groupCount() const {
    int n = 0;
    while (n < kMaxConclusionGroups && conclusionGroups[std::size_t(n)]) ++n;
    return n;
}

namespace {

using Cat = SyntacticCategory;

bool isSymbolAt(std::string_view text, std::size_t p, std::uint8_t code) {
    return p + 1 < text.size() && text[p] == kSymbolPrefix && std::uint8_t(text[p + 1]) == code;
}

class RuleCompiler {
public:
    RuleCompiler(FormulaContext& fc, std::string_view text) : fc_(fc), text_(text) {}

    // The compiled rule, or the fault that stopped it.
    Result<InferenceRule*> compile() {
        InferenceRule* rule = build();
        if (failure_) return Result<InferenceRule*>::failed(std::move(*failure_));
        return rule;
    }

private:
    InferenceRule* build() {
        if (fc_.heap.remaining() < Heap::kLowWater) return fail(err::OutOfMemory);
        rule_ = fc_.heap.make<InferenceRule>();
        arrow_ = findArrow();
        if (arrow_ == std::string_view::npos) return fail(err::NotARule);

        rule_->premiseSide = fc_.heap.make<TermNode>();
        int turnstileIndex = 0;
        std::size_t p = 0;
        int count = readElements(rule_->premiseSide, p, arrow_, Cat::Formula, false, &turnstileIndex);
        if (failed()) return nullptr;

        if (turnstileIndex == 0) rule_->kind = RuleKind::Forward;
        else if (turnstileIndex == count - 1) rule_->kind = RuleKind::Backward;
        else return fail(err::ConclusionLast);

        readConclusionGroups();
        if (failed()) return nullptr;
        checkHoles();
        if (failed()) return nullptr;
        if (rule_->kind == RuleKind::Backward) normaliseGoals();
        if (failed()) return nullptr;
        return rule_;
    }

    bool failed() const { return failure_.has_value(); }
    InferenceRule* fail(int n) {
        failure_ = Diagnostic(n);
        return nullptr;
    }

    std::size_t findArrow() const {
        for (std::size_t p = 0; p < text_.size(); p += text_[p] == kSymbolPrefix ? 2 : 1)
            if (isSymbolAt(text_, p, kRuleArrowCode)) return p;
        return std::string_view::npos;
    }

    bool atTurnstile(std::size_t p) const { return isSymbolAt(text_, p, kTurnstileCode); }

    // Reads elements from p up to end (or a group separator when groups is
    // set) into the list; returns how many were appended. The first
    // turnstile's element number goes to turnstileIndex.
    int readElements(FormulaList list, std::size_t& p, std::size_t end, Cat category, bool groups,
                     int* turnstileIndex) {
        TermNode* last = nullptr;
        int count = 0;
        auto append = [&](TermNode* element) {
            if (last) last->next = element;
            else list->child = element;
            last = element;
            ++count;
        };
        auto stops = [&](std::size_t q) {
            char c = text_[q];
            return c == ';' || atTurnstile(q) || (groups && (c == '/' || c == '|'));
        };
        while (p < end && !(groups && (text_[p] == '/' || text_[p] == '|'))) {
            std::size_t q = p;
            while (q < end && !stops(q)) q += text_[q] == kSymbolPrefix ? 2 : 1;
            q = std::min(q, end);
            if (q == p && atTurnstile(p)) {
                append(copyTree(fc_.heap, &fc_.symbols.turnstileNode));
                if (turnstileIndex && *turnstileIndex == 0) *turnstileIndex = count;
                p += 2;
            } else {
                Result<FormulaTree> f =
                    parseFormula(fc_, text_.substr(p, q - p), fc_.symbols.names.ruleNameCount, true, category);
                if (f.error) {
                    // The offset in the rule's text, not in the element's.
                    failure_ = Diagnostic::atOffset(f.error->code, p + f.error->offset.value_or(0));
                    return count;
                }
                if (f.value) append(f.value);
                p = q;
            }
            if (p < end && text_[p] == ';') ++p;
        }
        return count;
    }

    void readConclusionGroups() {
        std::size_t end = text_.size();
        std::size_t trimmed = end;
        while (trimmed > 0 && text_[trimmed - 1] == ' ') --trimmed;
        bool slashSeen = false;
        bool barSeen = false;
        std::size_t p = arrow_ + 2;
        for (int j = 0; j < kMaxConclusionGroups; ++j) {
            if (p >= trimmed) return;
            FormulaList group = fc_.heap.make<TermNode>();
            rule_->conclusionGroups[std::size_t(j)] = group;
            if (fc_.heap.remaining() < Heap::kLowWater) {
                fail(err::OutOfMemory);
                return;
            }
            readElements(group, p, end, Cat::FormulaOrHole, true, nullptr);
            if (failed()) return;
            if (p < end && text_[p] == '/') {
                if (barSeen) {
                    fail(err::IncompatibleSubderivations);
                    return;
                }
                slashSeen = true;
                rule_->alternatives = 0;
            } else if (p < end && text_[p] == '|') {
                if (slashSeen) {
                    fail(err::IncompatibleSubderivations);
                    return;
                }
                barSeen = true;
                rule_->alternatives = 1;
            }
            ++p;
        }
    }

    void checkHoles() {
        for (int j = 0; j < rule_->groupCount(); ++j) {
            const TermNode* first = rule_->conclusionGroups[std::size_t(j)]->child;
            bool hole = !first || isOfCategory(Cat::Hole, first);
            if (hole && j == 0) {
                rule_->kind = RuleKind::GlobalSubstitutionRule;
            } else if (hole || rule_->kind == RuleKind::GlobalSubstitutionRule) {
                fail(err::OneGlobalSubst);
                return;
            }
        }
    }

    // A backward rule's group is its assumptions, ⊢ and the subgoal. A group
    // of one formula without ⊢ is that subgoal with no assumptions; any other
    // group that does not end in "⊢ goal" cannot be applied and is refused.
    void normaliseGoals() {
        for (int j = 0; j < rule_->groupCount(); ++j) {
            FormulaList group = rule_->conclusionGroups[std::size_t(j)];
            int elements = 0;
            int turnstileAt = 0;
            for (TermNode* e = group->child; e; e = e->next) {
                ++elements;
                if (e->name == &fc_.symbols.turnstileName && turnstileAt == 0) turnstileAt = elements;
            }
            if (turnstileAt == 0 && elements == 1) {
                TermNode* turnstile = copyTree(fc_.heap, &fc_.symbols.turnstileNode);
                turnstile->next = group->child;
                group->child = turnstile;
            } else if (turnstileAt == 0 || turnstileAt != elements - 1) {
                fail(err::ConclusionLast);
                return;
            }
        }
    }

    FormulaContext& fc_;
    std::string_view text_;
    InferenceRule* rule_ = nullptr;
    std::size_t arrow_ = 0;
    std::optional<Diagnostic> failure_;
};

}  // namespace

std::optional<Diagnostic> compileRule(FormulaContext& fc, RuleTable& table, int slot, std::string_view text) {
    if (slot < 0 || slot > kRuleSlots) return Diagnostic{err::NotARule};
    text = text.substr(0, std::min<std::size_t>(text.size(), 255));
    Heap::Mark mark = fc.heap.mark();
    const std::uint16_t ruleNames = fc.symbols.names.ruleNameCount;
    Result<InferenceRule*> rule = RuleCompiler(fc, text).compile();
    if (rule.error) {
        fc.heap.release(mark);
        fc.symbols.names.ruleNameCount = ruleNames;
        table.slots[std::size_t(slot)] = nullptr;
        return rule.error;
    }
    table.slots[std::size_t(slot)] = rule.value;
    return std::nullopt;
}

void renderRule(Printer& printer, const InferenceRule* rule) {
    if (!rule) return;
    printer.printList(rule->premiseSide->child);
    std::string arrow = symbolText(kRuleArrowCode) + " ";
    printer.appendText(arrow);
    const char* separator = rule->alternatives ? "| " : "/ ";
    for (int j = 0; j < rule->groupCount(); ++j) {
        if (j > 0) printer.appendText(separator);
        printer.printList(rule->conclusionGroups[std::size_t(j)]->child);
    }
}

}  // namespace vtx
