#!/usr/bin/env bash
# The outputs of the real program at their first use, with no configuration
# file: File/Export in the Fitch form, File/Save as and File/Print each say
# on the info row where the output went. The print goes through the
# built-in printer driver (matrix9, as setup would have configured it) into
# a real CUPS queue of a scheduler of the test's own (private socket and
# folders); the queue's device is a socket the test listens on, and the
# bytes that arrive there must be the driver's own output for the print
# text the program wrote (kept by a wrapper around the driver). Needs root
# for the scheduler (and to install Debian's cups when missing); otherwise
# it says so and is skipped (77).
SESSION=print
source "$(dirname "$0")/lib.sh"
tree=$1
listener=$2

if [ "$(id -u)" -ne 0 ]; then echo "SKIPPED: a private CUPS scheduler needs root"; exit 77; fi
if ! [ -x /usr/sbin/cupsd ] || ! command -v lpadmin >/dev/null || ! command -v lp >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends cups >/dev/null 2>&1 ||
        { apt-get update -qq >/dev/null 2>&1 &&
          DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends cups >/dev/null 2>&1; } ||
        { echo "SKIPPED: Debian's cups is missing and could not be installed"; exit 77; }
fi

# The scheduler runs its backends as the user "lp": its folders must be reachable.
cups="$work/cups"
mkdir -p "$cups"/{spool,cache,state,log,tmp}
chmod o+x "$work" "$cups"
cat > "$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/tmp
StateDir $cups/state
CacheDir $cups/cache
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
CONF
/usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" &
scheduler=$!
"$listener" "$work/port" "$work/received.prn" &
device=$!
stop_all() {
    kill "$scheduler" 2>/dev/null || true
    kill "$device" 2>/dev/null || true
    wait "$scheduler" "$device" 2>/dev/null || true
    cleanup
}
trap stop_all EXIT
export CUPS_SERVER="$cups/cups.sock"
export PRINTER=vtxe2e
unset LPDEST VERITRAX_PRN
for _ in $(seq 1 100); do lpstat -r >/dev/null 2>&1 && [ -s "$work/port" ] && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || fail "the scheduler did not start: $(cat "$cups/log/error_log" 2>/dev/null)"
added=0
for _ in $(seq 1 100); do
    if lpadmin -p vtxe2e -E -v "socket://127.0.0.1:$(cat "$work/port")" 2>/dev/null; then added=1; break; fi
    sleep 0.1
done
[ $added = 1 ] || fail "the queue could not be added: $(cat "$cups/log/error_log")"

# The bundled installation without a configuration file; its driver keeps
# a copy of the print text it is given.
copy_installation "$tree"
mv "$work/install/matrix9" "$work/matrix9.real"
cat > "$work/install/matrix9" <<WRAP
#!/bin/sh
cp "\$2" "$work/print-text"
exec "$work/matrix9.real" "\$@"
WRAP
chmod +x "$work/install/matrix9"

start_veritrax
wait_for_window
new_problem 'Q(a)' 'P(a)' 'P(a) \supset Q(a)'
wait_for " Alt H - Help "

# Export: the name offered, then the Fitch layout in code page 866.
export_under_offered_name
wait_for "Таблица tabular, кодовая страница 866"
key Down
key Down
key Enter
wait_for "Экспорт записан в файл "
screen | grep -q "Экспорт записан в файл .*logd.new.tex" || fail "the info row does not say where the export went"
head -c 16 "$work/install/logd/new.tex" | grep -q '^\\begin{vtxfitch}' || fail "the export is not the Fitch layout"
tr -d '\r' < "$work/install/logd/new.tex" | grep -q '^\\vtxhyp{[0-9]*}{0}{P(a) *\\supset *Q(a) *}{premise}$' ||
    fail "no hypothesis row with the premise in math mode: $(tr -d '\r' < "$work/install/logd/new.tex")"

# Save as, under the name offered.
key Escape
key f
key v
wait_for "Буду Записывать вывод"
key Enter
wait_for "Вывод записан в файл "
screen | grep -q "Вывод записан в файл .*protocol.noname.prt" || fail "the info row does not say where the derivation went"
[ -s "$work/install/protocol/noname.prt" ] || fail "protocol/noname.prt was not written"

# Print: no configuration, the built-in driver, the default queue.
key Escape
key f
key p
wait_for "Вывод отдан на печать: lp -o raw"
for _ in $(seq 1 300); do [ -s "$work/received.prn" ] && break; sleep 0.1; done
[ -s "$work/received.prn" ] || fail "nothing reached the printer device: $(cat "$cups/log/error_log")"
[ -s "$work/print-text" ] || fail "the driver was not given a print text"
"$work/matrix9.real" /q "$work/print-text" "$work/expected.prn"
cmp "$work/expected.prn" "$work/received.prn" || fail "the device did not receive the driver's output"
grep -q "premise" "$work/received.prn" || fail "the rows are not in the job"
screen | grep -q "Нет драйвера принтера" && fail "no printer driver"

key Escape
key q
wait_for "exit=0"
echo "OK"
