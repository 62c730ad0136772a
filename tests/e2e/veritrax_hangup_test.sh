#!/usr/bin/env bash
# The terminal closes in the middle of a proof (SIGHUP): the recording file
# stays, the next run offers to restore it, replays it, and the proof is
# finished there.
set -euo pipefail

tree=$1
SESSION=vtx
source "$(dirname "$0")/lib.sh"

copy_installation "$tree"
cat > "$work/first.sh" <<RUN
cd "$work/install"
echo \$\$ > "$work/pid"
exec ./veritrax
RUN
start_session "$work/first.sh"

wait_for_window
# P(a), P(a) ⊃ Q(a), Q(a) ⊃ R(a) ⊢ R(a); the first modus ponens only.
new_problem "R(a)" "P(a)" 'P(a) \supset Q(a)' 'Q(a) \supset R(a)'
wait_for "4    Q(a) ⊃ R(a)"
key F3
premises_above 3
wait_for "6    Q(a)"

kill -HUP "$(cat "$work/pid")"
for _ in $(seq 1 50); do kill -0 "$(cat "$work/pid")" 2>/dev/null || break; sleep 0.1; done
kill -0 "$(cat "$work/pid")" 2>/dev/null && fail "veritrax did not end on SIGHUP"
[ -s "$work/install/protocol/&&&&&&&&.&&&" ] || fail "the recording file is gone"

SESSION=vtx2
start_veritrax
wait_for "Версия 2.1R"
key Enter
wait_for "Работа прервалась. Восстановить вывод?"
key y
wait_gone " Protocol "
key C-f
wait_for "6    Q(a)"
# The second modus ponens, from the gap, finishes the proof.
key C-Home
for _ in 1 2 3 4; do key Down; done
key F3
key Up
key Space
key Up
key Space
key Enter
wait_for "Вывод завеpшен"
key Enter
key Escape
key q
wait_for "Вывод изменен. Сохранить?"
key n
wait_for "exit=0"
[ ! -e "$work/install/protocol/&&&&&&&&.&&&" ] || fail "the recording file is still there"
echo "veritrax restored after SIGHUP: ok"
