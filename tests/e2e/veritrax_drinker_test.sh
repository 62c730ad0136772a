#!/usr/bin/env bash
# The drinker paradox ∃x (P(x) ⊃ ∀y P(y)) proved in the default logic, in
# tmux, with the keys that take the cursor to the goals: Tools/Follow Goal
# on, so that each backward rule enters the subderivation it opens; Ctrl+N
# to the second case; premises chosen by typing their line numbers. Saved,
# opened and replayed. Every key is counted, and the count printed.
set -euo pipefail

tree=$1
SESSION=vtx
source "$(dirname "$0")/lib.sh"

keys=0
# A key as key sends it, counted: a text as its characters, else each key.
k() {
    if [ "$1" = -l ]; then keys=$((keys + ${#2})); else keys=$((keys + $#)); fi
    key "$@"
}
# The number of the line of the derivation window whose formula is TEXT.
line_of() {
    local n
    n=$(screen | sed -n '2,17p' | sed 's/^│\([0-9]*\) *\(.*[^ ]\) *│$/\1 \2/' |
        awk -v f="$1" '{ n = $1; sub(/^[0-9]+ /, ""); if ($0 == f) { print n; exit } }')
    [ -n "$n" ] || fail "no line shows \"$1\""
    echo "$n"
}
# Types a line number in the premise choice, then Space takes that line.
premise() {
    local n
    n=$(line_of "$1")
    k -l "$n"
    k Space
}

copy_installation "$tree"
start_veritrax

wait_for "Версия 2.1R"
k Enter
wait_for " Alt H - Help "

# Tools/Follow Goal.
k Escape
k t
k o

# File/New: no premises, the goal.
k Escape
k f
k n
wait_for "Вывод будет уничтожен !"
k y
wait_gone "Вывод будет уничтожен !"
k Down
k Space
k -l '\exists x (P(x) \supset \forall y P(y))'
k Enter
k Escape
wait_for "Вы уверены ?"
k y
wait_for "2    ∃ x (P(x) ⊃ ∀ y P(y))"

# The excluded middle forward (LEM, rule 30, Ctrl+F7) for ∀y P(y).
k C-F7
k Enter
wait_for "для подстановки вместо  A"
k -l '\forall y P(y)'
k Enter
wait_for "∀ y P(y) ∨ ¬ ∀ y P(y)"

# ∨-elimination (OrE, F12) on it: two cases; the cursor goes into the first.
k F12
premise "∀ y P(y) ∨ ¬ ∀ y P(y)"
k Enter
wait_for "7    ∀ y P(y)"

# Case ∀y P(y): ∃-introduction with the term a (ExI term, Ctrl+F1), then
# ⊃-introduction (F2): its goal ∀y P(y) is the case's assumption.
k C-F1
k Enter
wait_for "для подстановки вместо  t"
k -l a
k Enter
wait_for "P(a) ⊃ ∀ y P(y)"
k F2
k Enter
wait_for "-->+"

# Ctrl+N: the second case, ¬∀y P(y).
k C-n
wait_for "¬ ∀ y P(y)"
# Reductio (Shift+F3): assume ¬∃x (…), prove ⊥.
k S-F3
k Enter
wait_for "¬ ∃ x (P(x) ⊃ ∀ y P(y))"
# ¬-elimination backward (NotE back, rule 29, Ctrl+F6) on ¬∀y P(y): the
# goal ∀y P(y).
k C-F6
premise "¬ ∀ y P(y)"
k Enter
wait_for "∀ y P(y)"
# ∀-introduction with the variable z (AllI var, rule 38, Alt+F3).
k M-F3
k Enter
wait_for "для подстановки вместо  y"
k -l z
k Enter
wait_for "P(z)"
# Reductio again: assume ¬P(z); NotE back on ¬∃x (…): the goal ∃x (…).
k S-F3
k Enter
wait_for "¬ P(z)"
k C-F6
premise "¬ ∃ x (P(x) ⊃ ∀ y P(y))"
k Enter
# ∃-introduction with z, ⊃-introduction: assume P(z), the goal ∀y P(y).
k C-F1
k Enter
wait_for "для подстановки вместо  t"
k -l z
k Enter
wait_for "P(z) ⊃ ∀ y P(y)"
k F2
k Enter
# ¬-elimination forward (NotE, Shift+F2) on P(z) and ¬P(z) gives ⊥, and
# ⊥-elimination (FalseE, Shift+F4) on it closes the goal.
k S-F2
premise "P(z)"
premise "¬ P(z)"
k Enter
k S-F4
premise "⊥"
k Enter
wait_for "Вывод завеpшен"
k Enter
wait_gone "Вывод завеpшен"
proof_keys=$keys

# Saved under the name offered, opened and replayed to the end.
k Escape
k f
k v
wait_for "protocol\\noname.prt"
k Enter
wait_for "Вывод записан в файл"
open_protocol_file noname.prt
replay_to_end
screen | grep -q "⊢" && fail "the replayed derivation has a gap left"
key Escape
key q
wait_for "exit=0"
echo "veritrax drinker paradox: ok, $proof_keys keys for the proof, $keys with Save as"
