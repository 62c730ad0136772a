// The premise editor of File/New and File/Modify: the rows of a derivation
// to be set up (axioms fixed, premises, the separator ⊢, the goal) edited
// in the derivation window's place, then the derivation built from them.
#pragma once

#include <string>
#include <vector>

#include "formula/diagnostic.h"
#include "formula/term.h"
#include "shell/list_window.h"

namespace vtx {

class CommandContext;

class PremiseEditor {
public:
    explicit PremiseEditor(CommandContext& context);

    // OpenPremiseEditor: returns once the derivation has been rebuilt.
    void run();

    // The rows 1..40 as the editor holds them (for tests).
    const std::vector<std::string>& rows() const { return rows_; }

private:
    void fill();
    void editRow();
    bool build();
    // The row's formula; an error is reported here.
    Result<FormulaTree> parseRow(const std::string& text);
    void showRowInPanel();
    int lastRow() const;
    int separatorRow() const;

    CommandContext& c_;
    std::vector<std::string> rows_;  // rows_[1..40]; an empty row ends the list
    int fixed_ = 0;
    int cursor_ = 1;
    ListWindow list_;
};

}  // namespace vtx
