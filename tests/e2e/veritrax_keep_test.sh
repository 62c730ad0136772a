#!/usr/bin/env bash
# Keeping a proof across runs, in tmux: a derivation built and finished,
# Quit answers the save question with Yes and saves it as
# protocol\noname.prt; the next run opens it, starts its protocol step by
# step, goes on continuously with Enter and replays it to its end.
set -euo pipefail

tree=$1
SESSION=vtx
source "$(dirname "$0")/lib.sh"

copy_installation "$tree"
start_veritrax 2

wait_for_window

# P(a), P(a) ⊃ Q(a) ⊢ Q(a), by modus ponens.
new_problem "Q(a)" "P(a)" 'P(a) \supset Q(a)'
wait_for "3    P(a) ⊃ Q(a)"
key F3
premises_above
derivation_complete

# Quit: the changed derivation is saved under the name offered.
quit_saving
[ -s "$work/install/protocol/noname.prt" ] || fail "nothing saved"
grep -q "protocol" "$work/install/protocol/noname.prt" || fail "the saved file has no protocol"

# The next run: Open the saved file and replay its protocol.
open_saved
wait_for "4    Q(a)"
# Step by step: the first record is a switch, asked before it acts.
key Space
wait_for "Буду выключать генерализацию"
key Enter
# Enter: the rest continuously, to the end.
key Enter
wait_for "Вывод завеpшен"
key Enter
wait_for "КОНЕЦ протокола"
key Enter
wait_gone "КОНЕЦ протокола"
wait_gone " Protocol "
key C-f
wait_for "3    P(a) ⊃ Q(a)"
screen | grep -q "⊢" && fail "the replayed derivation has a gap left"
key Escape
key q
wait_for "exit=0"
echo "veritrax keeping a proof: ok"
