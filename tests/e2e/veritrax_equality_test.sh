#!/usr/bin/env bash
# A proof in the logic with equality, in tmux: from a = b the goal b = a by
# reflexivity (a = a) and the replacement of the first occurrence of a,
# chosen in the occurrence window on the line panel; saved at Quit, and the
# next run opens it and replays its protocol, the occurrence flags with it.
set -euo pipefail

tree=$1
SESSION=vtx
source "$(dirname "$0")/lib.sh"

copy_installation "$tree" '[Files]\r\nLogic File=logd\\eq.vtx\r\n'
start_veritrax 2

wait_for_window

# File/New: the premise a = b, the goal b = a.
new_problem "b = a" "a = b"
wait_for "2    a = b"
wait_for "3    b = a"

# Refl (rule 40, Alt+F5): no premises, the term a.
key M-F5
key Enter
wait_for "для подстановки вместо  t"
key -l "a"
key Enter
wait_for "4    a = a"

# EqSubst (rule 41, Alt+F6) on a = b and a = a: from the gap up to a = a,
# then up to a = b; chosen in the order of the premises.
key M-F6
premises_above
# The occurrence window: the first a is current; Space marks it, Enter
# replaces it.
wait_for "a = a"
key Space
key Enter
derivation_complete
wait_for "3    b = a"

# Quit saves it as protocol\noname.prt.
quit_saving
grep -q "protocol" "$work/install/protocol/noname.prt" || fail "the saved file has no protocol"

# The next run opens it and replays the protocol continuously.
open_saved
replay_to_end
wait_for "3    b = a"
screen | grep -q "⊢" && fail "the replayed derivation has a gap left"
key Escape
key q
wait_for "exit=0"
echo "veritrax equality proof, saved and replayed: ok"
