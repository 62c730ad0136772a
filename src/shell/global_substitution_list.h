// The list of a global substitution on the screen: one row per temporary
// variable with its value, Space (or a click) edits the current value in
// the line panel, Esc (or the right button) asks whether to substitute.
#pragma once

#include "engine/global_substitution_dialogue.h"
#include "engine/rule_dialogue.h"

namespace vtx {

class CommandContext;

class GlobalSubstitutionList : public GlobalSubstitutionDialogue {
public:
    // Values are typed through the editor of the rule application.
    GlobalSubstitutionList(CommandContext& context, SubstitutionEditor& editor) : c_(context), editor_(editor) {}

    bool chooseGlobalValues(BindingTable& bindings,
                            const std::function<bool(int binding, const TermNode* value)>& admissible) override;

private:
    // Edits binding i; false when no more input can come.
    bool edit(BindingTable& bindings, int i, const std::function<bool(int, const TermNode*)>& admissible);

    CommandContext& c_;
    SubstitutionEditor& editor_;
};

}  // namespace vtx
