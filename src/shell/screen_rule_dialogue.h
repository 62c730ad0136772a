// Rule application as the person at the screen drives it: premises chosen
// on the derivation window (Left/Right between premises, Space or a click
// chooses the line under the cursor, Enter or the right button confirms,
// Esc cancels), the premise window on the info row, and the substitution
// prompt in the line panel with the symbol keyboard.
#pragma once

#include "engine/rule_dialogue.h"
#include "shell/global_substitution_list.h"
#include "shell/occurrence_window.h"

namespace vtx {

class CommandContext;

class ScreenRuleDialogue : public RuleDialogue, public SubstitutionEditor {
public:
    explicit ScreenRuleDialogue(CommandContext& context)
        : c_(context), globalValues_(context, *this), occurrences_(context) {}

    PremiseAction nextPremiseAction(const PremiseSelection& selection) override;
    void showPremises(const PremiseSelection& selection) override;
    FormulaTree askSubstitution(std::string_view initialText, std::uint8_t kind, const NameEntry& name) override;
    std::optional<std::string> edit(std::string_view prompt, std::string_view initialText) override;
    void report(const Diagnostic& error) override;
    bool askAgainAfter(const Diagnostic& refused) override;
    bool renameCapturedVariable(const NameEntry& bound) override;
    void inform(std::string_view text) override;
    void applicationFinished(const std::optional<Diagnostic>& stopped) override;
    void premiseRefused(const Diagnostic& error) override;
    GlobalSubstitutionDialogue* globalSubstitutionDialogue() override { return &globalValues_; }
    OccurrenceDialogue* occurrenceDialogue() override { return &occurrences_; }

private:
    CommandContext& c_;
    GlobalSubstitutionList globalValues_;
    OccurrenceWindow occurrences_;
};

// A formula text edited in the line panel with the symbol keyboard (its
// legend on the last screen row, which is put back afterwards); signs typed
// as characters or as "\name" become symbols; help shows the topic. The
// field is on the panel's row panelRow, from the screen column `column`, 78
// columns wide; the cursor starts at the byte offset cursorAt (at the end
// when negative). True unless left with Esc.
bool PromptFormulaLine(CommandContext& c, std::string& text, int panelRow, int column, int maxLength, int helpTopic,
                       int cursorAt = -1);

}  // namespace vtx
