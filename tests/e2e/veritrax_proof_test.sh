#!/usr/bin/env bash
# A first proof in veritrax, in tmux, as a user makes it: File/New, two
# premises and a goal typed (one sign by its function key, one as \name),
# ⊃-introduction from the rule list, modus ponens by its hot key, and the
# message that the derivation is complete.
set -euo pipefail

tree=$1
work=$(mktemp -d)
socket="vtx-e2e-proof-$$-$RANDOM"
export LC_ALL=C.UTF-8

tmx() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
    tmx kill-server >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tmx capture-pane -p -t vtx; }
fail() {
    echo "FAIL: $*" >&2
    echo "--- the screen:" >&2
    screen >&2 || true
    exit 1
}
wait_for() {
    for _ in $(seq 1 150); do
        if screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "\"$1\" never appeared"
}
wait_gone() {
    for _ in $(seq 1 150); do
        if ! screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "\"$1\" stayed"
}
key() { tmx send-keys -t vtx "$@"; sleep 0.2; }
flag() { tmx display-message -p -t vtx "#{$1}"; }

cp -r "$tree" "$work/install"
rm -f "$work/install/veritrax.cfg"
cat > "$work/tmux.conf" <<CONF
set -g default-terminal tmux-256color
set -g escape-time 10
CONF
cat > "$work/run.sh" <<RUN
cd "$work/install"
./veritrax
echo "exit=\$?"
exec sleep 600
RUN
tmx new-session -d -s vtx -x 100 -y 30 "sh '$work/run.sh'"

wait_for "Версия 2.1R"
key Enter
wait_for " Alt H - Help "

# File/New: premises P(a) and P(a) ⊃ Q(a), goal R(a) ⊃ Q(a).
key Escape
key f
key n
wait_for "Вывод будет уничтожен !"
key y
wait_gone "Вывод будет уничтожен !"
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
key Escape
wait_for "Вы уверены ?"
key y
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
key Up
key Up
key Space
key Down
key Space
key Enter
wait_for "Вывод завеpшен"
key Enter
wait_gone "Вывод завеpшен"
key Escape
key q
wait_for "exit=0"
echo "veritrax first proof: ok"
