# Helpers of the end-to-end tests: a tmux server of the test's own (socket)
# with one session, reading the screen back and waiting for what a user
# would see, and the steps of veritrax every test takes the same way.
# Source it with SESSION set; it makes $work and cleans up.
set -euo pipefail

work=$(mktemp -d)
# The server's socket lives in $work, so it goes with it: a socket left in
# tmux's own folder would stay there after the server has ended.
socket="$work/tmux.socket"
export LC_ALL=C.UTF-8

tmx() { tmux -S "$socket" -f "$work/tmux.conf" "$@"; }
# Ends the test's tmux server and waits until it no longer takes clients:
# a session started at once would otherwise be handed to the server still
# ending ("server exited unexpectedly").
stop_server() {
    tmx kill-server >/dev/null 2>&1 || true
    for _ in $(seq 1 250); do
        case "$(tmx list-sessions 2>&1)" in
            *"no server running"* | *"error connecting"*) return 0 ;;
        esac
        sleep 0.02
    done
}
cleanup() {
    stop_server
    rm -rf "$work"
}
trap cleanup EXIT

screen() { tmx capture-pane -p -t "$SESSION"; }
# The screen with its colours and the cursor's place: what a key may change.
look() { tmx capture-pane -p -e -t "$SESSION" \; display-message -p -t "$SESSION" '#{cursor_x},#{cursor_y}'; }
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
# Sends keys (send-keys arguments) and waits until the program has taken
# them: the screen changed and then held still for one look, or a quarter
# of a second went by with no change (keys that change nothing). Taken keys
# never run together, so an Esc is never read as the start of an Alt
# sequence with the next key.
key() {
    local before now last start=${EPOCHREALTIME/./}
    before=$(look)
    tmx send-keys -t "$SESSION" "$@"
    while :; do
        sleep 0.01
        now=$(look)
        [ "$now" != "$before" ] && break
        (( ${EPOCHREALTIME/./} - start > 250000 )) && return 0
    done
    for _ in $(seq 1 100); do
        last=$now
        sleep 0.01
        now=$(look)
        [ "$now" = "$last" ] && return 0
    done
}
flag() { tmx display-message -p -t "$SESSION" "#{$1}"; }

# A copy of the installation tree in $work/install, with CONFIG (printf
# escapes) as its veritrax.cfg, or with none; without the working files a
# run of the program by hand in that tree may have left there.
copy_installation() {
    cp -r "$1" "$work/install"
    rm -f "$work/install/protocol/"'&&&&'*
    if [ $# -gt 1 ]; then printf '%b' "$2" > "$work/install/veritrax.cfg"
    else rm -f "$work/install/veritrax.cfg"; fi
}
# Starts the session $SESSION running the shell script SCRIPT in a window
# of WIDTH × HEIGHT (100 × 30 unless given).
start_session() { tmx new-session -d -s "$SESSION" -x "${2:-100}" -y "${3:-30}" "sh '$1'"; }
# Starts veritrax in the installation copy, in the session $SESSION, RUNS
# times one after the other (once unless given). The shell shows "exit=N"
# when the last run ends; of two runs, the first one's status is kept for
# quit_saving to check.
start_veritrax() {
    {
        echo "cd \"$work/install\""
        if [ "${1:-1}" = 2 ]; then
            echo ./veritrax
            echo "echo \$? > \"$work/first.rc\""
        fi
        echo ./veritrax
        echo 'echo "exit=$?"'
        echo 'exec sleep 600'
    } > "$work/run.sh"
    start_session "$work/run.sh"
}
# Past the about box to the derivation window.
wait_for_window() {
    wait_for "Версия 2.1R"
    key Enter
    wait_for " Alt H - Help "
}
# File/New, its question answered Yes.
file_new() {
    key Escape
    key f
    key n
    wait_for "Вывод будет уничтожен !"
    key y
    wait_gone "Вывод будет уничтожен !"
}
# Leaves the problem being typed, its question answered Yes.
confirm_problem() {
    key Escape
    wait_for "Вы уверены ?"
    key y
}
# File/New with the goal GOAL and the premises PREMISE... (one at least),
# each typed as text on a line of its own.
new_problem() {
    local goal=$1 first=1
    shift
    file_new
    for premise in "$@"; do
        [ $first = 1 ] || key Down
        first=0
        key IC
        key -l "$premise"
        key Enter
    done
    key Down
    key Down
    key Space
    key -l "$goal"
    key Enter
    confirm_problem
}
# In the premise choice a rule opens: the line N lines above the current
# one (two unless given) and the line below it marked, in that order, and
# the choice confirmed.
premises_above() {
    for _ in $(seq 1 "${1:-2}"); do key Up; done
    key Space
    key Down
    key Space
    key Enter
}
# The message that the derivation is complete, taken away with Enter.
derivation_complete() {
    wait_for "Вывод завеpшен"
    key Enter
    wait_gone "Вывод завеpшен"
}
# Quit, the changed derivation saved under the name offered
# (protocol\noname.prt), the first run's clean end, and the next run's
# about box.
quit_saving() {
    key Escape
    key q
    wait_for "Вывод изменен. Сохранить?"
    key y
    wait_for "protocol\\noname.prt"
    key Enter
    wait_for "Версия 2.1R"
    [ "$(cat "$work/first.rc")" = 0 ] || fail "the first run ended with $(cat "$work/first.rc")"
}
# From the derivation window: File/Open of PATH, typed over the name
# offered (COUNT characters of it taken away, 30 unless given), and its
# protocol started.
open_file() {
    key Escape
    key f
    key o
    wait_for "Вывод будет уничтожен !"
    key y
    wait_for "Буду Читать вывод"
    key End
    key $(printf 'BSpace %.0s' $(seq 1 "${2:-30}"))
    key -l "$1"
    key Enter
    wait_for "После данных есть протокол.Запустить его ?"
    key y
    wait_for " Protocol "
}
# The same for protocol\NAME.
open_protocol_file() { open_file "protocol\\$1"; }
# Past the about box, File/Open of protocol\noname.prt, and its protocol
# started.
open_saved() {
    key Enter
    wait_for " Alt H - Help "
    open_protocol_file noname.prt
}
# File/Export under the name offered, up to the choice of its form.
export_under_offered_name() {
    key Escape
    key f
    key x
    wait_for "Буду Экспортировать вывод"
    key Enter
    wait_for "Вид экспорта"
}
# A protocol started by open_protocol_file, replayed continuously (Enter)
# to the complete derivation and its end.
replay_to_end() {
    key Enter
    wait_for "Вывод завеpшен"
    key Enter
    wait_for "КОНЕЦ протокола"
    key Enter
    wait_gone " Protocol "
}

cat > "$work/tmux.conf" <<CONF
set -g default-terminal tmux-256color
set -g escape-time 10
CONF
