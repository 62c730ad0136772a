#!/usr/bin/env bash
# A first proof in veritrax, in tmux, as a user makes it: File/New, two
# premises and a goal typed (one sign by its function key, one as \name),
# ⊃-introduction from the rule list, modus ponens by its hot key, and the
# message that the derivation is complete.
set -euo pipefail

tree=$1
SESSION=vtx
source "$(dirname "$0")/lib.sh"

copy_installation "$tree"
start_veritrax

wait_for_window

# File/New: premises P(a) and P(a) ⊃ Q(a), goal R(a) ⊃ Q(a).
file_new
key IC
wait_for "F3 ⊃"
key -l "P(a)"
key Enter
key Down
key IC
key -l "P(a) "
key F3
key -l " Q(a)"
key Enter
key Down
key Down
key Space
key -l 'R(a) \supset Q(a)'
key Enter
confirm_problem
wait_for "2    P(a)"
wait_for "3    P(a) ⊃ Q(a)"
wait_for "4    R(a) ⊃ Q(a)"

# ⊃-introduction from the rule list: it is the first rule.
key Space
wait_for "Natural deduction"
wait_for "ImpI"
key Enter
# A backward rule without premises: Enter confirms the (empty) choice.
key Enter
wait_for "-->?"
# Into the new subderivation (the cursor is on its owner line), then modus
# ponens by its hot key F3 on lines 2 and 3, above the assumption R(a).
key IC
wait_for "R(a)"
key F3
premises_above
derivation_complete
key Escape
key q
wait_for "Вывод изменен. Сохранить?"
key n
wait_for "exit=0"
echo "veritrax first proof: ok"
