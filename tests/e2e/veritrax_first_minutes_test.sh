#!/usr/bin/env bash
# The first minutes on a stock terminal: veritrax in an 80 × 24 window with
# TERM=xterm (8 colours, 8-bit Meta), started from a folder of the user's
# own. The window shows the whole screen one row shorter, the File menu's
# hot-key letters each stand out from their item in colours of their own,
# Alt+H sent as 8-bit Meta opens help, Esc Q quits and the terminal is
# given back. Then the program refuses a dumb terminal and a pipe.
set -euo pipefail

tree=$1
SESSION=vtx
source "$(dirname "$0")/lib.sh"

copy_installation "$tree"
mkdir "$work/elsewhere"

cat > "$work/run.sh" <<RUN
cd "$work/elsewhere"
TERM=xterm "$work/install/veritrax"
echo "exit=\$?"
stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo
exec sleep 600
RUN
start_session "$work/run.sh" 80 24

wait_for_window
# The logic of the program's own folder, and the panel on the last row
# (the frame's title may show before the rows under it are drawn).
for _ in $(seq 1 150); do screen | grep -q "^│1    ⊢ *│" && break; sleep 0.1; done
screen | grep -q "^│1    ⊢ *│" || fail "no gap line"
screen | grep -qF "не найден" && fail "the logic was not found from another folder"
[ "$(screen | sed -n 24p)" = "╘$(printf '═%.0s' $(seq 78))╛" ] || fail "row 24 is not the panel's bottom"
screen | grep -qF "Увеличьте окно" && fail "80 × 24 is taken as too small"
# Buttons are reported, not every motion: no pointer is drawn.
[ "$(flag mouse_button_flag)" = 1 ] || fail "mouse buttons not reported"
[ "$(flag mouse_all_flag)" = 0 ] || fail "every motion reported"

# The File menu: each hot-key letter in colours of its own, unlike its
# item's, and never in its background's colour.
key Escape
key Enter
wait_for "│ Save Tree │"
# The colours of the cell at a row (from 1) and column (from 0), as
# "foreground background bold", from the escape codes capture-pane gives.
# A row's codes go on from those of the rows above it.
colours_at() {
    local line fg=39 bg=49 bold=0 column part code text code1 row=0
    while IFS= read -r line; do
        row=$((row + 1))
        column=0
        IFS=$'\e' read -ra parts <<<"$line"
        for part in "${parts[@]}"; do
            if [[ $part == \[*m* ]]; then
                code=${part%%m*}; code=${code#[}; text=${part#*m}
                IFS=';' read -ra codes <<<"${code:-0}"
                for code1 in "${codes[@]}"; do
                    case $code1 in
                        0|'') fg=39; bg=49; bold=0 ;;
                        1) bold=1 ;;
                        22) bold=0 ;;
                        3[0-9]) fg=$code1 ;;
                        4[0-9]) bg=$code1 ;;
                    esac
                done
            else
                text=$part
            fi
            if [ "$row" = "$1" ] && [ $((column + ${#text})) -gt "$2" ]; then
                echo "$fg $bg $bold"
                return
            fi
            column=$((column + ${#text}))
        done
    done < <(tmx capture-pane -p -e -t vtx | sed -n "1,${1}p")
}
for item in New Modify Open Save "Save as" "Save Tree" Logic Aliases Export Print; do
    row=$(screen | grep -nF -- "│ $item " | head -n 1 | cut -d: -f1)
    [ -n "$row" ] || fail "no row for $item"
    text=$(screen | sed -n "${row}p")
    prefix=${text%%"│ $item "*}
    start=$(( ${#prefix} + 2 ))
    # The hot key is the one letter whose colours differ from the item's
    # first plain letter; an item has exactly one.
    declare -A seen=()
    for ((i = 0; i < ${#item}; i++)); do
        [ "${item:i:1}" = " " ] && continue
        seen["$(colours_at "$row" $((start + i)))"]+="${item:i:1}"
    done
    [ ${#seen[@]} = 2 ] || fail "\"$item\" has ${#seen[@]} colour pairs: ${!seen[*]}"
    for pair in "${!seen[@]}"; do
        read -r fg bg bold <<<"$pair"
        [ "${fg:1}" != "${bg:1}" ] || fail "\"$item\": ${seen[$pair]} in its background's colour ($pair)"
    done
    unset seen
done
key Escape
key Escape
wait_gone "│ Save Tree │"

# Help with Alt+H as stock xterm sends it: the key with the high bit set.
tmx send-keys -t vtx -H e8
wait_for "═ Окно вывода ═"
key Escape
wait_gone "═ Окно вывода ═"
# The rules of the logic found in the program's folder.
key Space
wait_for "AndI"
key Escape
wait_gone "AndI"

key Escape
key q
wait_for "exit=0"
[ "$(flag alternate_on)" = 0 ] || fail "still on the alternate screen"
[ "$(flag mouse_any_flag)" = 0 ] || fail "mouse reporting still on"
[ "$(flag mouse_button_flag)" = 0 ] || fail "mouse button reporting still on"
screen | grep -qx -- "icanon" || fail "line settings not restored (no icanon)"
screen | grep -qx -- "echo" || fail "line settings not restored (no echo)"

# Terminals the program cannot use: a message on stderr and status 1.
for how in dumb pipe; do
    set +e
    if [ $how = dumb ]; then
        (cd "$work/elsewhere" && TERM=dumb "$work/install/veritrax" </dev/null >"$work/out" 2>"$work/err")
    else
        (cd "$work/elsewhere" && TERM=xterm "$work/install/veritrax" 2>"$work/err" | cat >"$work/out")
    fi
    status=$?  # with pipefail, the program's own status also in the pipe
    set -e
    [ "$status" = 1 ] || fail "$how: exit status $status"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$how: not one line on stderr: $(cat "$work/err")"
    grep -q "^veritrax: " "$work/err" || fail "$how: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$how: something was drawn"
done
echo "ok"
