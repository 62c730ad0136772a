#!/usr/bin/env bash
# Runs the screen demo in tmux as a user would: reads the screen back with
# capture-pane (text and colours), answers the question and types symbols
# with send-keys, resizes the window, and checks that the terminal comes
# back as it was after a normal end, SIGTERM and the fatal path.
# Its own tmux server (socket) and session, so it can run beside others.
set -euo pipefail

demo=$1
SESSION=demo
source "$(dirname "$0")/lib.sh"

expect_line() {  # the line holding $1 also holds every further argument
    local line
    line=$(tmx capture-pane -p -e -t demo | grep -F -- "$1" | head -n 1)
    [ -n "$line" ] || fail "no line with \"$1\""
    shift
    for part in "$@"; do
        case "$line" in *"$part"*) ;; *) fail "line lacks \"$part\": $(printf '%q' "$line")" ;; esac
    done
}
start() {
    tmx kill-session -t demo >/dev/null 2>&1 || true
    rm -f "$work/result" "$work/result.pid"
    tmx new-session -d -s demo -x 100 -y 30 "sh '$work/run.sh' $1"
}
terminal_given_back() {
    [ "$(flag alternate_on)" = 0 ] || fail "still on the alternate screen"
    [ "$(flag mouse_any_flag)" = 0 ] || fail "mouse reporting still on"
    screen | grep -qx -- "icanon" || fail "line settings not restored (no icanon)"
    screen | grep -qx -- "echo" || fail "line settings not restored (no echo)"
}

cat > "$work/run.sh" <<RUN
"$demo" "\$1" "$work/result"
echo "exit=\$?"
stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo
exec sleep 600
RUN

# 1. The question box, its colours, a resize, an answer, symbols typed.
start ask
wait_for "Продолжить работу ?"
wait_for "Формула: ∀x P(x) ⊢ P(a) - проверка"
wait_for " Yes   No "
wait_for "╒"
[ "$(flag alternate_on)" = 1 ] || fail "not on the alternate screen"
[ "$(flag mouse_any_flag)" = 1 ] || fail "mouse reporting not on"
# yellow on light red (0x62) and the marked formula yellow on light grey
# (0x42), both too faint there and so darkened until they read; the
# selected button white on black (0x07).
expect_line "Продолжить работу ?" $'\e[38;5;235m' $'\e[48;5;203m'
expect_line "∀x P(x)" $'\e[38;5;16m' $'\e[48;5;248m'
expect_line " Yes " $'\e[38;5;231m' $'\e[48;5;16m'

tmx resize-window -t demo -x 60 -y 20
wait_for "Увеличьте окно терминала до 80x25 (сейчас 60x20)"
tmx resize-window -t demo -x 100 -y 30
wait_for "Продолжить работу ?"

# A click on " No " (columns 42..45 of row 14), as the terminal reports it.
tmx send-keys -t demo -l $'\e[<0;43;14M\e[<0;43;14m'
wait_for "  F5 ¬  F6 ∀"
tmx send-keys -t demo C-F5
tmx send-keys -t demo -l "ж∀"
tmx send-keys -t demo Enter
wait_for "exit=0"
[ "$(cat "$work/result")" = "answer=no typed=ff 9c a6 ff 85" ] || fail "result: $(cat "$work/result")"
screen | grep -qF "answer=no typed=ff 9c a6 ff 85" || fail "no answer on the standard output"
terminal_given_back

# 2. SIGTERM while the box is up.
start ask
wait_for "Продолжить работу ?"
kill -TERM "$(cat "$work/result.pid")"
wait_for "exit=143"
terminal_given_back

# 3. The fatal path.
start fatal
wait_for "Формула:"
tmx send-keys -t demo x
wait_for "Fatal Error:Font file not found"
wait_for "exit=0"
terminal_given_back

echo "screen demo: all checks passed"
