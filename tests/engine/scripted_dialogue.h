// The person at the screen during a rule application, as a test script
// stands in for them: premises chosen by line number, values typed at the
// prompts as UTF-8 text, the lists of a global substitution and of an
// occurrence choice answered from the script. Also the application of a
// rule from such a script and the derivation dumped as text.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/global_substitution_dialogue.h"
#include "engine/occurrence_dialogue.h"
#include "engine/session.h"
#include "formula/parser.h"
#include "formula/printer.h"
#include "formula/signs.h"

namespace vtx::testing {

// The list of a global substitution, as a script edits it: values typed
// for temporary variables by name (an empty text clears one), then Yes or
// No. A value the engine does not admit is refused with error 33, as the
// screen refuses it.
class ScriptedGlobalValues : public GlobalSubstitutionDialogue {
public:
    explicit ScriptedGlobalValues(FormulaContext& fc) : fc_(fc) {}

    std::vector<std::pair<std::string, std::string>> typed;  // UTF-8
    bool yes = true;
    int shown = 0;           // how often the list was shown
    std::vector<int> refused;  // the errors of refused values
    // A careless list puts every value typed without asking the engine.
    bool careless = false;
    // The values the list offered when it was shown, by name.
    std::vector<std::pair<std::string, std::string>> offered;

    bool chooseGlobalValues(BindingTable& bindings,
                            const std::function<bool(int, const TermNode*)>& admissible) override {
        ++shown;
        offered.clear();
        for (int i = 1; i <= bindings.count(); ++i)
            offered.emplace_back(internalToUtf8(bindings[i].name->text.view()),
                                 bindings[i].value ? internalToUtf8(formulaText(fc_.printer, bindings[i].value)) : "");
        for (const auto& [name, text] : typed) {
            int b = 0;
            for (int i = 1; i <= bindings.count(); ++i)
                if (internalToUtf8(bindings[i].name->text.view()) == name) b = i;
            EXPECT_NE(b, 0) << name;
            if (!b) continue;
            if (text.empty()) {
                bindings[b].value = nullptr;
                continue;
            }
            FormulaTree value = parseFormula(fc_, utf8ToInternal(text, true), fc_.symbols.names.currentNameCount, true,
                                             SyntacticCategory::Term).value;
            EXPECT_TRUE(value) << text;
            if (!value) continue;
            if (careless || admissible(b, value)) bindings[b].value = value;
            else refused.push_back(err::BadSubstitution);
        }
        typed.clear();
        return yes;
    }

private:
    FormulaContext& fc_;
};

// The occurrence choices of a script: for each choice, the occurrences
// (from 1) to replace; none left cancels, as Esc does. What was offered is
// kept: the printed body (UTF-8) and its columns.
class ScriptedOccurrences : public OccurrenceDialogue {
public:
    std::deque<std::vector<int>> choices;
    std::vector<std::string> bodies;
    std::vector<std::vector<int>> columns;

    bool chooseOccurrences(const OccurrenceChoice& choice, OccurrenceFlags& flags) override {
        std::string body = internalToUtf8(choice.printedBody);
        while (!body.empty() && body.back() == ' ') body.pop_back();
        bodies.push_back(body);
        columns.emplace_back(choice.columns.begin(), choice.columns.end());
        if (choices.empty()) return false;
        for (int k : choices.front()) flags[std::size_t(k - 1)] = true;
        choices.pop_front();
        return true;
    }
};

// The premise lines picked in order, Enter, then the values typed at the
// prompts in order; no action left cancels, no answer left is Esc. This
// person is shown no lists (a logic that asks for one goes without).
class ScriptedDialogue : public RuleDialogue, public SubstitutionEditor {
public:
    explicit ScriptedDialogue(FormulaContext& fc, bool backslashNames = true)
        : fc_(fc), backslashNames_(backslashNames) {}

    std::deque<PremiseAction> actions;
    std::deque<std::string> answers;  // UTF-8
    std::vector<std::string> prompts;
    std::vector<std::string> fields;  // what each prompt's field began with (UTF-8)
    std::vector<std::string> messages;
    int unanswered = 0;         // prompts after the answers ran out
    std::vector<int> reported;  // parse errors of the answers

    PremiseAction nextPremiseAction(const PremiseSelection&) override {
        if (actions.empty()) return PremiseAction::cancel();
        PremiseAction a = actions.front();
        actions.pop_front();
        return a;
    }
    FormulaTree askSubstitution(std::string_view initial, std::uint8_t kind, const NameEntry& name) override {
        return askSubstitutionInteractively(fc_, *this, initial, kind, name);
    }
    std::optional<std::string> edit(std::string_view prompt, std::string_view shown) override {
        prompts.push_back(internalToUtf8(prompt));
        fields.push_back(internalToUtf8(shown));
        if (answers.empty()) {
            ++unanswered;
            return std::nullopt;
        }
        std::string text = utf8ToInternal(answers.front(), backslashNames_);
        answers.pop_front();
        return text;
    }
    void inform(std::string_view text) override { messages.push_back(internalToUtf8(text)); }
    void report(const Diagnostic& error) override { reported.push_back(error.code); }

private:
    FormulaContext& fc_;
    bool backslashNames_;
};

// The same person, who also answers the lists of a global substitution and
// of an occurrence choice.
class ScriptedListDialogue : public ScriptedDialogue {
public:
    explicit ScriptedListDialogue(FormulaContext& fc) : ScriptedDialogue(fc), globalValues(fc) {}

    GlobalSubstitutionDialogue* globalSubstitutionDialogue() override { return &globalValues; }
    OccurrenceDialogue* occurrenceDialogue() override { return &occurrences; }

    ScriptedGlobalValues globalValues;
    ScriptedOccurrences occurrences;
};

// Applies a rule with these lines as its premises and these answers to the
// substitution prompts. `shown` gets the errors the person saw: the
// answers' parse errors, then the one the application stopped on.
inline RuleOutcome applyScripted(Session& session, ScriptedDialogue& script, int rule,
                                 const std::vector<int>& premiseLines, const std::vector<std::string>& answers,
                                 std::vector<int>& shown) {
    for (int n : premiseLines) script.actions.push_back(PremiseAction::choose(session.derivation.lineNumbered(n)));
    script.actions.push_back(PremiseAction::confirm());
    script.answers.assign(answers.begin(), answers.end());
    script.reported.clear();
    RuleOutcome outcome = session.applyRule(rule, script);
    shown = script.reported;
    if (outcome.stopped) shown.push_back(outcome.stopped->code);
    script.actions.clear();
    return outcome;
}

// The derivation as "number formula [justification refs]" lines, with
// subderivations indented; the `marked` line ends in "  <".
inline std::string derivationText(FormulaContext& fc, Derivation& d, const DerivationLine* marked = nullptr) {
    std::string out;
    for (DerivationLine* l = d.firstLine(); l; l = d.nextInDisplay(l)) {
        int depth = 0;
        for (DerivationLine* o = l->owner; o && o != &d.derivationRoot; o = o->owner) ++depth;
        std::string text = internalToUtf8(formulaText(fc.printer, l->formula));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += std::string(std::size_t(depth * 2), ' ') + std::to_string(l->number) + " " + text;
        if (!l->justification.text.empty() || l->justification.refs[0]) {
            out += " [" + internalToUtf8(l->justification.text.view());
            for (int r = 0; r < l->justification.referenceCount(); ++r)
                out += " " + std::to_string(l->justification.refs[std::size_t(r)]->number);
            out += "]";
        }
        if (marked && l == marked) out += "  <";
        out += "\n";
    }
    return out;
}

}  // namespace vtx::testing
