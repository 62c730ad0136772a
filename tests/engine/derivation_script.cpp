#include "engine/derivation_script.h"

#include <cstdlib>
#include <sstream>

#include "engine/rule_application.h"
#include "engine/scripted_dialogue.h"
#include "formula/printer.h"

namespace vtx::testing {

namespace {

std::string trimmed(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> fields(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t from = 0;;) {
        std::size_t bar = s.find('|', from);
        out.push_back(trimmed(s.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from)));
        if (bar == std::string_view::npos) return out;
        from = bar + 1;
    }
}

bool numbers(std::string_view s, std::vector<int>& out) {
    std::istringstream in{std::string(s)};
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        long n = std::strtol(word.c_str(), &end, 10);
        if (*end || n <= 0) return false;
        out.push_back(int(n));
    }
    return true;
}

}  // namespace

bool parseScript(std::string_view text, DerivationScript& out, std::string& error) {
    out = DerivationScript{};
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        std::size_t space = line.find(' ');
        std::string word = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space));
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        ScriptStep step;
        step.sourceLine = number;
        step.text = line;
        if (word == "premise" || word == "goal") {
            if (rest.empty()) return bad("no formula");
            if (!out.steps.empty()) return bad("the problem comes before the steps");
            if (word == "goal" && !out.goal.empty()) return bad("a second goal");
            if (word == "premise" && !out.goal.empty()) return bad("premises come before the goal");
            (word == "goal" ? out.goal : out.premises.emplace_back()) = rest;
            continue;
        }
        if (out.goal.empty()) return bad("a step before the goal");
        if (word == "apply") {
            std::vector<std::string> f = fields(rest);
            step.rule = f[0];
            if (step.rule.empty()) return bad("no rule");
            if (f.size() > 1 && !numbers(f[1], step.lines)) return bad("premise lines are numbers");
            step.answers.assign(f.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(f.size())), f.end());
            for (const std::string& a : step.answers)
                if (a.empty()) return bad("an empty value");
        } else if (word == "choose" || word == "global") {
            if (out.steps.empty() || out.steps.back().kind != ScriptStep::Kind::Apply)
                return bad(word + " belongs to an apply before it");
            ScriptStep& apply = out.steps.back();
            apply.text += "; " + line;
            if (word == "choose") {
                if (!numbers(rest, apply.choices.emplace_back())) return bad("occurrences are numbers");
            } else {
                std::vector<std::string> f = fields(rest);
                if (f.size() != 2 || f[0].empty()) return bad("global takes NAME | VALUE");
                apply.globals.emplace_back(f[0], f[1]);
            }
            continue;
        } else if (word == "enter") {
            step.kind = ScriptStep::Kind::Enter;
            if (!numbers(rest, step.lines) || step.lines.size() != 1) return bad("enter takes one line number");
        } else if (word == "leave") {
            step.kind = ScriptStep::Kind::Leave;
            if (!rest.empty()) return bad("leave takes nothing");
        } else {
            return bad("unknown word");
        }
        out.steps.push_back(std::move(step));
    }
    if (out.goal.empty()) {
        error = "no goal";
        return false;
    }
    return true;
}

namespace {

// The person at the screen for one step: the premises and typed values of
// the script dialogue, and the lists answered only where the step answers
// them.
class StepDialogue : public ScriptedDialogue {
public:
    explicit StepDialogue(FormulaContext& fc) : ScriptedDialogue(fc, false), globalValues(fc) {}

    GlobalSubstitutionDialogue* globalSubstitutionDialogue() override {
        return answersGlobals ? &globalValues : nullptr;
    }
    OccurrenceDialogue* occurrenceDialogue() override { return answersOccurrences ? &occurrences : nullptr; }

    bool answersGlobals = false;
    bool answersOccurrences = false;
    ScriptedGlobalValues globalValues;
    ScriptedOccurrences occurrences;
};

// Every call into the engine a script makes. Each returns an empty text on
// success, else why the engine refused.
class ScriptedSession {
public:
    // Each script starts from the flags of a fresh program.
    explicit ScriptedSession(Session& session) : s_(session), d_(session.derivation) { s_.flags = WorkFlags{}; }

    std::string setUp(const DerivationScript& s) {
        std::vector<FormulaTree> premises;
        d_.clearDerivation();
        d_.openInitialGap();
        for (const std::string& p : s.premises) {
            Result<FormulaTree> premise = formula(p);
            if (!premise.value) return "the premise " + p + " does not parse: " + parseError(premise.error);
            premises.push_back(premise.value);
        }
        Result<FormulaTree> goal = formula(s.goal);
        if (!goal.value) return "the goal does not parse: " + parseError(goal.error);
        d_.setUpProblem(premises, goal.value);
        return {};
    }

    int slotNamed(const std::string& rule) const {
        char* end = nullptr;
        long n = std::strtol(rule.c_str(), &end, 10);
        if (!*end) return n >= 1 && n <= kRuleSlots && s_.engine.rules[int(n)] ? int(n) : 0;
        for (int slot = 1; slot <= kRuleSlots; ++slot) {
            const InferenceRule* r = s_.engine.rules[slot];
            if (r && internalToUtf8(r->name.view()) == rule) return slot;
        }
        return 0;
    }

    std::string apply(int slot, const ScriptStep& step) {
        const DerivationLine* goal = d_.currentOwner()->lastChild;
        if (!goal || !goal->prev || !goal->prev->gap()) return "the current subderivation has no open goal";
        dialogue_.actions.clear();
        for (int n : step.lines) {
            DerivationLine* l = d_.lineNumbered(n);
            if (!l) return "there is no line " + std::to_string(n);
            if (!l->reachable()) return "line " + std::to_string(n) + " is out of reach here";
            dialogue_.actions.push_back(PremiseAction::choose(l));
        }
        dialogue_.actions.push_back(PremiseAction::confirm());
        dialogue_.answers.assign(step.answers.begin(), step.answers.end());
        dialogue_.unanswered = 0;
        dialogue_.messages.clear();
        dialogue_.reported.clear();
        dialogue_.answersOccurrences = !step.choices.empty();
        dialogue_.occurrences.choices.assign(step.choices.begin(), step.choices.end());
        dialogue_.answersGlobals = !step.globals.empty();
        dialogue_.globalValues.typed = step.globals;
        dialogue_.globalValues.refused.clear();
        s_.flags.derivationComplete = false;
        const std::string before = dump();

        RuleOutcome outcome = s_.applyRule(slot, dialogue_);

        shown_ = dialogue_.reported;
        shown_.insert(shown_.end(), dialogue_.globalValues.refused.begin(), dialogue_.globalValues.refused.end());
        if (outcome.stopped) shown_.push_back(outcome.stopped->code);
        completed_ = completed_ || s_.flags.derivationComplete;
        std::string why;
        for (int e : shown_) why += "error " + std::to_string(e) + " \"" + internalToUtf8(errorMessage(e)) + "\"; ";
        for (const std::string& m : dialogue_.messages) why += "message \"" + m + "\"; ";
        const PremiseSelection& sel = s_.rules.selection;
        if (shown_.empty() && int(step.lines.size()) != sel.n)
            why += "the rule takes " + std::to_string(sel.n) + " premises; ";
        else if (shown_.empty() && sel.matched < sel.n)
            why += "line " + std::to_string(step.lines[std::size_t(sel.k - 1)]) + " does not fit premise " +
                   std::to_string(sel.k) + "; ";
        if (dialogue_.unanswered) why += "it asks more values than the step gives; ";
        if (!dialogue_.answers.empty()) why += "values left unused; ";
        if (!dialogue_.occurrences.choices.empty()) why += "occurrence choices left unused; ";
        if (dialogue_.answersGlobals && !dialogue_.globalValues.shown) why += "no global substitution list was shown; ";
        if (why.empty() && before == dump())
            why = "the derivation did not change; ";
        return why.empty() ? why : why.substr(0, why.size() - 2);
    }

    std::string enter(int line) {
        DerivationLine* l = d_.lineNumbered(line);
        if (!l) return "there is no line " + std::to_string(line);
        d_.setCurrent(l);
        return s_.enterCommand() ? "" : "line " + std::to_string(line) + " owns no subderivation";
    }

    std::string leave() { return s_.leaveCommand() ? "" : "already at the top level"; }

    // "Вывод завеpшен": a rule application finished it, no gap is left, and
    // every owner line up to the root is marked finished.
    bool complete() const {
        if (!completed_ || d_.hasGap() || d_.nextGap(&d_.derivationRoot)) return false;
        for (DerivationLine* l = d_.firstLine(); l; l = d_.nextInDisplay(l))
            if (l->ownsSubderivation() && l->formula != &s_.fc.symbols.plusMarkerNode) return false;
        return d_.derivationRoot.formula == &s_.fc.symbols.plusMarkerNode;
    }

    // The derivation as "number formula [justification refs]" lines,
    // subderivations indented, the current one marked with "<".
    std::string dump() const { return derivationText(s_.fc, d_, d_.currentOwner()); }

private:
    // A formula as a premise is typed (no temporary names).
    Result<FormulaTree> formula(const std::string& utf8) {
        return parseFormula(s_.fc, utf8ToInternal(utf8), s_.fc.symbols.names.currentNameCount, false,
                            SyntacticCategory::Formula);
    }

    static std::string parseError(const std::optional<Diagnostic>& error) {
        int e = error ? error->code : 0;
        return "error " + std::to_string(e) + " \"" + internalToUtf8(errorMessage(e)) + "\"";
    }

    Session& s_;
    Derivation& d_;
    // Values are typed as the premise editor takes them.
    StepDialogue dialogue_{s_.fc};
    std::vector<int> shown_;
    bool completed_ = false;
};

}  // namespace

ScriptOutcome replayScript(Session& s, const DerivationScript& script, const std::function<void()>& afterSetUp) {
    ScriptOutcome outcome;
    ScriptedSession session(s);
    outcome.failure = session.setUp(script);
    if (outcome.failure.empty() && afterSetUp) afterSetUp();
    for (std::size_t i = 0; outcome.failure.empty() && i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        std::string why;
        switch (step.kind) {
            case ScriptStep::Kind::Apply:
                ++outcome.ruleSteps;
                if (int slot = session.slotNamed(step.rule)) why = session.apply(slot, step);
                else why = "the logic has no rule " + step.rule;
                break;
            case ScriptStep::Kind::Enter:
                ++outcome.moves;
                why = session.enter(step.lines[0]);
                break;
            case ScriptStep::Kind::Leave:
                ++outcome.moves;
                why = session.leave();
                break;
        }
        if (!why.empty())
            outcome.failure = "step " + std::to_string(i + 1) + " (line " + std::to_string(step.sourceLine) + ": " +
                              step.text + ") refused: " + why;
    }
    if (outcome.failure.empty() && !session.complete()) outcome.failure = "the derivation is not complete at the end";
    outcome.derivation = session.dump();
    return outcome;
}

}  // namespace vtx::testing
