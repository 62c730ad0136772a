// What the rule engine needs from whoever drives it: the person at the
// screen, a protocol being replayed, or a test script. The engine never
// reads a key or draws; it asks through this interface, given anew to each
// application, so a rule application runs the same code whichever of them
// answers. A replay that runs without being watched simply draws nothing
// in showPremises and applicationFinished.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formula/diagnostic.h"
#include "formula/term.h"

namespace vtx {

class GlobalSubstitutionDialogue;
class OccurrenceDialogue;
struct DerivationLine;
struct InferenceRule;
struct NameEntry;
struct PremiseSelection;

// One step of premise selection: choose a line for the premise being
// chosen, move to the previous or next premise, confirm, or cancel.
struct PremiseAction {
    enum class Kind { Choose, Previous, Next, Confirm, Cancel };
    Kind kind = Kind::Cancel;
    DerivationLine* line = nullptr;  // for Choose

    static PremiseAction choose(DerivationLine* l) { return {Kind::Choose, l}; }
    static PremiseAction previous() { return {Kind::Previous}; }
    static PremiseAction next() { return {Kind::Next}; }
    static PremiseAction confirm() { return {Kind::Confirm}; }
    static PremiseAction cancel() { return {Kind::Cancel}; }
};

class RuleDialogue {
public:
    virtual ~RuleDialogue() = default;

    // Before premise selection starts; false ends it as cancelled (the
    // step-by-step replay asks "Буду использовать правило " + name here).
    virtual bool beginPremiseSelection(const InferenceRule&) { return true; }

    // The next step of premise selection, after the state has changed.
    virtual PremiseAction nextPremiseAction(const PremiseSelection& selection) = 0;

    // The premise window: the rule and which premises have their lines.
    virtual void showPremises(const PremiseSelection&) {}

    // Before the values the premises left open are asked for (a replay
    // reads the record's count of entries here), once per application that
    // got this far.
    virtual void beginSubstitutions() {}

    // The value of a schematic name that the premises left open, as a
    // tree of the kind's category; none gives up the application (a
    // protocol that ended). The interactive form repeats its question
    // until a value parses (see askSubstitutionInteractively), a replay
    // reads on until an entry fits.
    virtual FormulaTree askSubstitution(std::string_view initialText, std::uint8_t kind, const NameEntry& name) = 0;

    // The values asked for were refused once the conclusions were built
    // (error 33): true shows the error and has them asked again; false
    // ends the application with it.
    virtual bool askAgainAfter(const Diagnostic& /*refused*/) { return false; }

    // A local substitution would be captured by the quantifier of `bound`:
    // true renames that variable to a fresh one (the formula stays the
    // same formula up to its bound names). A replay agrees, since only an
    // application that went through was recorded.
    virtual bool renameCapturedVariable(const NameEntry& /*bound*/) { return false; }

    // A name of the conclusions that needs no value (a replay passes over
    // its entry).
    virtual void noValueNeeded(const NameEntry&) {}

    // A message for the user (code page 866).
    virtual void inform(std::string_view) {}

    // The application has ended, successfully or not; `stopped` is the
    // error that ended it, if one did. The screen shows that error, then
    // clears the info row and redraws the derivation window; a replay
    // collects it. The same error is the application's outcome.
    virtual void applicationFinished(const std::optional<Diagnostic>& /*stopped*/) {}

    // A line chosen for a premise that does not fit it (error 17); the
    // selection goes on. A replay judges the choice itself.
    virtual void premiseRefused(const Diagnostic&) {}

    // Who edits the values of a global substitution; none where nobody can
    // (the substitution then says so and changes nothing).
    virtual GlobalSubstitutionDialogue* globalSubstitutionDialogue() { return nullptr; }

    // Who chooses the occurrences a local substitution replaces; none where
    // nobody can (the application then says so and stops).
    virtual OccurrenceDialogue* occurrenceDialogue() { return nullptr; }
};

// The line editor of the substitution dialog: the text the user left the
// field with (Enter or Esc alike), starting from the initial text; none
// when no more input can come (the terminal is gone, a script has ended).
// A text that does not parse is reported before the question is repeated.
class SubstitutionEditor {
public:
    virtual ~SubstitutionEditor() = default;
    virtual std::optional<std::string> edit(std::string_view prompt, std::string_view initialText) = 0;
    virtual void report(const Diagnostic& error) = 0;
};

}  // namespace vtx
