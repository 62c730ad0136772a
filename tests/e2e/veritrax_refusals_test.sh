#!/usr/bin/env bash
# What the real program does when it cannot do what it was asked, in tmux:
# a second run on a folder in use is refused with a non-zero exit status;
# Ctrl+C in a window too small to draw ends the run keeping the changed
# work, which the next run offers back; under `ulimit -f 0` the recording
# cannot be written, which is said, and the program goes on and ends
# normally instead of dying of SIGXFSZ.
set -euo pipefail

tree=$1
SESSION=vtx
source "$(dirname "$0")/lib.sh"

copy_installation "$tree"
start_veritrax
wait_for_window

# A second run on the same folder: told so, and refused.
SESSION=vtx2
start_veritrax
wait_for "Версия 2.1R"
key Enter
wait_for "Папка протокола занята другой программой"
key Enter
wait_for "exit=2"

# The first run: a change (Construct/Renumber), then Ctrl+C while the
# window is too small to draw.
SESSION=vtx
key Escape
key c
key r
tmx resize-window -t "$SESSION" -x 40 -y 10
wait_for "Увеличьте окно"
key C-c
wait_for "exit=0"
[ -s "$work/install/protocol/&&&&&&&&.&&&" ] || fail "the recording of the changed work is gone"

SESSION=vtx3
start_veritrax
wait_for "Версия 2.1R"
key Enter
wait_for "Работа прервалась. Восстановить вывод?"
key n
wait_for " Alt H - Help "
key Escape
key q
wait_for "exit=0"

# No byte may be written: the recording cannot begin.
SESSION=vtx4
{
    echo "cd \"$work/install\""
    echo "ulimit -f 0"
    echo ./veritrax
    echo 'echo "exit=$?"'
    echo 'exec sleep 600'
} > "$work/limited.sh"
start_session "$work/limited.sh"
wait_for_window
wait_for "Протокол остановлен: файл превысил допустимый размер"
key Enter
wait_for " Alt H - Help "
key Escape
key q
wait_for "exit=0"
echo "veritrax refusals: ok"
