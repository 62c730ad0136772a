// The alias table editor of Aliases/New and Aliases/Modify: the table's
// entries as rows in the derivation window's place (the name padded to 10
// columns, then its alias), an entry edited in the line panel ("Alias: ",
// then "Name: " with the symbol keyboard), Ins for a new entry before the
// current one, Del to remove one, Esc to leave after "Вы уверены ?".
#pragma once

#include <string_view>

#include "files/alias_table.h"
#include "shell/list_window.h"

namespace vtx {

class CommandContext;

class AliasEditor {
public:
    explicit AliasEditor(CommandContext& context);

    // OpenAliasEditor.
    void run();

    // EditAliasEntry: asks for the alias, then the name. True when both were
    // completed with a valid name; a rejected name (error 13) empties the
    // entry. `self` is the number of the entry being edited (0 for a new
    // entry, which is not in the table yet).
    bool editEntry(AliasEntry& entry, int self);

    // CheckAliasName: a name is valid when it is not empty, no entry but
    // `self` has it, and it does not begin with a bracket (a character of
    // letter class 9 or 10, or the bracket names "(" and ")").
    bool checkName(std::string_view name, int self) const;

    // The row of entry n: the name padded to 10 columns, then the alias.
    std::string rowText(int n) const;

private:
    CommandContext& c_;
    AliasTable& table_;
    ListWindow list_;
};

// RecomputeAliasMatches: the alias numbers of the logic's names from the table.
void RecomputeAliasMatches(CommandContext& context);

}  // namespace vtx
