// A recorded rule application as the source of the choices a person would
// make: the premise lines by their numbers, and the values of the names the
// premises left open by name, category and text. The engine asks it through
// the same interface as the screen, and the values go through the same
// substitution dialog code as typed ones, so a replayed step is the same
// step.
//
// In step-by-step replay the questions, the premise window and the waiting
// go to ReplayQuestions; other drawing goes to the screen's dialogue when
// there is one.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/derivation.h"
#include "engine/global_substitution_dialogue.h"
#include "engine/occurrence_dialogue.h"
#include "engine/rule_dialogue.h"
#include "files/line_index.h"
#include "files/protocol_records.h"
#include "formula/context.h"

namespace vtx {

// What step-by-step replay asks the person at the screen.
class ReplayQuestions {
public:
    virtual ~ReplayQuestions() = default;
    // A question shown before a record acts (Ok true, Esc false).
    virtual bool confirm(std::string_view question) = 0;
    // The question before a rule or a global substitution is applied:
    // Yes true; No and Esc false.
    virtual bool ask(std::string_view question) { return confirm(question); }
    // The premise window of the application being replayed, drawn as the
    // person at the screen would see it; and cleared when it ends.
    virtual void showPremises(const PremiseSelection& /*selection*/) {}
    virtual void applicationEnded() {}
    // After a premise was chosen (it is the current line): shown on the
    // derivation window, then wait for a key; false when the person ends
    // the replay there.
    virtual bool proceed() { return true; }
};

// Why an application did not get all the choices it needed.
enum class ReplayChoiceFault {
    None,
    PremiseNotFound,     // no reachable line has the recorded number
    PremiseDoesNotFit,   // the line with that number does not match the premise
    TooFewPremises,      // the numbers ended before every premise had its line
    EntryMissing,        // a value was asked for but the record has no more entries
    EntryDoesNotFit,     // the entry is for another name or another category
    Declined,            // the person declined in step-by-step replay
};

class ReplayDialogue : public RuleDialogue {
public:
    ReplayDialogue(FormulaContext& fc, LineIndex& lines, const RuleRecord& record, RuleDialogue* screen = nullptr,
                   ReplayQuestions* questions = nullptr)
        : fc_(fc), lines_(lines), record_(record), screen_(screen), questions_(questions) {}

    bool beginPremiseSelection(const InferenceRule& rule) override;
    PremiseAction nextPremiseAction(const PremiseSelection& selection) override;
    void showPremises(const PremiseSelection& selection) override;
    FormulaTree askSubstitution(std::string_view initialText, std::uint8_t kind, const NameEntry& name) override;
    void inform(std::string_view text) override;
    // Only an application that went through was recorded: a capture met
    // again was renamed then.
    bool renameCapturedVariable(const NameEntry&) override { return true; }
    void applicationFinished(const std::optional<Diagnostic>& stopped) override;
    GlobalSubstitutionDialogue* globalSubstitutionDialogue() override { return &globalValues_; }
    OccurrenceDialogue* occurrenceDialogue() override { return &occurrences_; }

    ReplayChoiceFault fault() const { return fault_; }
    // The error of a recorded value that did not parse.
    const std::optional<Diagnostic>& valueError() const { return valueError_; }

private:
    // The recorded values of a global substitution: each entry's name and
    // term, checked as a typed value is.
    class RecordedGlobalValues : public GlobalSubstitutionDialogue {
    public:
        explicit RecordedGlobalValues(ReplayDialogue& replay) : replay_(replay) {}
        bool beginGlobalSubstitution() override;
        bool searchFirst() const override { return true; }
        bool chooseGlobalValues(BindingTable& bindings,
                                const std::function<bool(int, const TermNode*)>& admissible) override;

    private:
        ReplayDialogue& replay_;
    };

    // The recorded flags of each occurrence choice, in order.
    class RecordedOccurrences : public OccurrenceDialogue {
    public:
        explicit RecordedOccurrences(ReplayDialogue& replay) : replay_(replay) {}
        bool chooseOccurrences(const OccurrenceChoice& choice, OccurrenceFlags& flags) override;

    private:
        ReplayDialogue& replay_;
        std::size_t next_ = 0;
    };

    PremiseAction give(ReplayChoiceFault fault);

    FormulaContext& fc_;
    LineIndex& lines_;
    const RuleRecord& record_;
    RuleDialogue* screen_;
    ReplayQuestions* questions_;
    std::size_t nextPremise_ = 0;
    std::size_t nextEntry_ = 0;
    bool chose_ = false;
    bool confirmed_ = false;
    ReplayChoiceFault fault_ = ReplayChoiceFault::None;
    std::optional<Diagnostic> valueError_;
    RecordedGlobalValues globalValues_{*this};
    RecordedOccurrences occurrences_{*this};
};

}  // namespace vtx
