#!/usr/bin/env bash
# The release packages as a user of a Linux distribution meets them. CPack
# makes the .tar.gz and the .deb; the .deb's layout, dependencies, manual
# pages, documents and hardening are checked, lintian must find no error and
# no warning, and every program answers --help and --version without a
# terminal; the .tar.gz runs from a fresh folder where it is unpacked. Then,
# as root and only when no veritrax package is installed, the .deb goes onto
# this machine and a throwaway user, in a fresh folder, starts veritrax,
# opens a sample of the installation, saves it in the user's folder, exports
# it and quits, and root starts and quits it too; nothing under the
# installation may change, and dpkg -r must leave nothing behind. The package and the user are removed again.
set -euo pipefail

build=$1
SESSION=pkg
source "$(dirname "$0")/lib.sh"

programs=(veritrax vtxcheck matrix9 vtxescp veritrax-setup)

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/veritrax_*.deb)
tgz=$(ls "$work"/pkg/veritrax-*.tar.gz)

# ---- the .deb as a file ----
info=$(dpkg-deb --info "$deb")
grep -q "Package: veritrax" <<<"$info" || fail "no package name"
grep -Eq "Depends:.*libncursesw6 \(>= [0-9.]+\)" <<<"$info" || fail "the dependencies are not dpkg-shlibdeps's: $(grep Depends <<<"$info")"
grep -q "Recommends: cups-client" <<<"$info" || fail "cups-client is not recommended"
[ "$(dpkg-deb --field "$deb" Description | wc -l)" -gt 5 ] || fail "the description has no real extended part"
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
! grep -q "^\./opt" <<<"$contents" || fail "the .deb still installs into /opt"
for f in "${programs[@]/#/usr/bin/}" \
    usr/share/veritrax/NL8.FNT usr/share/veritrax/NL14.FNT usr/share/veritrax/NL16.FNT usr/share/veritrax/vtxescp.psf \
    usr/share/veritrax/vhelp.hlp usr/share/veritrax/vhelpen.hlp usr/share/veritrax/logd usr/share/veritrax/LOGDATA/nec.vtx \
    usr/share/veritrax/LOGDATA/vhelp.hlp usr/share/veritrax/LOGDATA/vhelpen.hlp usr/share/veritrax/LOGDATA/derivdoc.tex usr/share/veritrax/LOGDATA/null.ini \
    usr/share/veritrax/PROTOCOL/P01.prt usr/share/veritrax/PROTOCOL/EQSYMM.prt \
    usr/share/doc/veritrax/copyright usr/share/doc/veritrax/changelog.gz usr/share/doc/veritrax/README.md.gz \
    usr/share/applications/veritrax.desktop usr/share/icons/hicolor/scalable/apps/veritrax.svg \
    "${programs[@]/#/usr/share/man/man1/}"; do
    case $f in usr/share/man/man1/*) f=$f.1.gz ;; esac
    grep -qx "\./$f/\?" <<<"$contents" || fail "the .deb lacks /$f"
done
dpkg-deb -x "$deb" "$work/deb"
grep -q "^Copyright: .*The VERITRAX developers" "$work/deb/usr/share/doc/veritrax/copyright" || fail "no copyright line"
grep -qx "Terminal=true" "$work/deb/usr/share/applications/veritrax.desktop" || fail "the desktop entry starts no terminal"
for p in "${programs[@]}"; do
    elf=$work/deb/usr/bin/$p
    header=$(readelf -h "$elf") segments=$(readelf -lW "$elf") dynamic=$(readelf -dW "$elf")
    sections=$(readelf -SW "$elf") symbols=$(readelf -W --dyn-syms "$elf")
    grep -q "Type: *DYN" <<<"$header" || fail "$p is no position-independent executable"
    grep -q GNU_RELRO <<<"$segments" || fail "$p has no RELRO"
    grep -Eq "BIND_NOW|FLAGS_1.*NOW" <<<"$dynamic" || fail "$p is not bound at start (BIND_NOW)"
    grep -q " \.symtab " <<<"$sections" && fail "$p is not stripped"
    grep -q "__stack_chk_fail" <<<"$symbols" || fail "$p has no stack protector"
    # Asked without a terminal (TERM=dumb, output into a file): veritrax
    # would refuse the terminal, so an answer shows it was never opened.
    TERM=dumb "$elf" --help </dev/null >"$work/help.txt" 2>&1 || fail "$p --help failed: $(cat "$work/help.txt")"
    grep -q "^Usage: $p " "$work/help.txt" || grep -q "^usage: $p " "$work/help.txt" || fail "$p --help shows no usage: $(head -3 "$work/help.txt")"
    grep -q -- "--version" "$work/help.txt" || fail "$p --help does not name --version"
    TERM=dumb "$elf" --version </dev/null >"$work/version.txt" 2>&1 || fail "$p --version failed"
    head -1 "$work/version.txt" | grep -qx "$p (VERITRAX) [0-9.]*" || fail "$p --version: $(head -1 "$work/version.txt")"
    ! "$elf" --version >/dev/full 2>/dev/null || fail "$p --version into a full disk reports success"
done
if command -v lintian >/dev/null; then
    lintian "$deb" >"$work/lintian.txt" 2>&1 || true
    if grep -E "^(E|W):" "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi
else
    echo "package end-to-end: SKIPPED lintian (not installed; scripts/deps installs it as root)"
fi

# ---- the .tar.gz: unpacked, it runs as it is from any folder ----
mkdir "$work/unpacked" "$work/elsewhere"
tar xzf "$tgz" -C "$work/unpacked"
top=$(ls -d "$work"/unpacked/veritrax-*-Linux)
for f in setup veritrax matrix9 vtxcheck README.md LICENSE logd/nec.vtx logd/vhelp.hlp logd/null.ini LOGDATA/nec.vtx PROTOCOL/P01.prt; do
    [ -e "$top/$f" ] || fail "the .tar.gz lacks $f"
done
cat > "$work/tgz.sh" <<RUN
cd "$work/elsewhere"
"$top/veritrax"
echo "exit=\$?"
exec sleep 600
RUN
start_session "$work/tgz.sh" 80 25
wait_for "Версия 2.1R"
key Enter
wait_for " Alt H - Help "
screen | grep -q "не найден" && fail "the unpacked veritrax misses a file"
key Escape
key q
wait_for "exit=0"
stop_server

# ---- installed on this machine, used by an ordinary user ----
if [ "$(id -u)" -ne 0 ]; then
    echo "package end-to-end: SKIPPED installing the .deb (not root)"
    exit 0
fi
if dpkg -s veritrax >/dev/null 2>&1; then
    echo "package end-to-end: SKIPPED installing the .deb (a veritrax package is installed already; it stays as it is)"
    exit 0
fi
user=vtxpkg$$
userhome=$(mktemp -d /tmp/vtxpkg-home.XXXXXX)
installed=0
remove() {
    stop_server
    if [ $installed = 1 ]; then dpkg -r veritrax >/dev/null 2>&1 || true; fi
    if id "$user" >/dev/null 2>&1; then
        # What still runs as the throwaway user was started by this test
        # (the shell of the pane outlives the tmux server under runuser).
        for pid in $(pgrep -u "$user" || true); do kill "$pid" 2>/dev/null || true; done
        for _ in $(seq 1 50); do pgrep -u "$user" >/dev/null || break; sleep 0.1; done
        userdel "$user" || echo "package end-to-end: could not remove the user $user" >&2
    fi
    rm -rf "$userhome"
    cleanup
}
trap remove EXIT
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
installed=1
useradd --no-create-home --home-dir "$userhome" --shell /bin/sh "$user" || fail "no throwaway user"
mkdir "$userhome/fresh"
chown -R "$user:" "$userhome"
before=$(find /usr/share/veritrax -printf '%p %y %s %T@\n' | sort)

saved='C:\.local\share\veritrax\protocol\mine.prt'
cat > "$userhome/run.sh" <<RUN
cd "$userhome/fresh"
unset XDG_CONFIG_HOME XDG_DATA_HOME
HOME="$userhome" LC_ALL=C.UTF-8 veritrax
echo "exit=\$?"
exec sleep 600
RUN
chmod 644 "$userhome/run.sh"
tmx new-session -d -s "$SESSION" -x 100 -y 30 "runuser -u $user -- sh '$userhome/run.sh'"
wait_for "Версия 2.1R"
key Enter
wait_for " Alt H - Help "
screen | grep -q "Протокол не будет записываться" && fail "the user's protocol folder was not usable"
# File/Open of a sample of the installation, its protocol replayed.
open_file /usr/share/veritrax/protocol/P01.prt 40
replay_to_end
# File/Save as into the user's own folder.
key Escape
key f
key v
wait_for "Буду Записывать вывод"
key End
for _ in $(seq 1 60); do key BSpace; done
key -l "$saved"
key Enter
for _ in $(seq 1 50); do [ -s "$userhome/.local/share/veritrax/protocol/mine.prt" ] && break; sleep 0.1; done
[ -s "$userhome/.local/share/veritrax/protocol/mine.prt" ] || fail "Save as wrote nothing into the user's protocol folder"
# File/Export under the name offered, in the form offered first: the
# user's export folder.
export_under_offered_name
key Enter
for _ in $(seq 1 50); do [ -s "$userhome/.local/share/veritrax/export/new.tex" ] && break; sleep 0.1; done
[ -s "$userhome/.local/share/veritrax/export/new.tex" ] || fail "Export wrote nothing into the user's export folder"
[ -s "$userhome/.local/share/veritrax/export/derivdoc.tex" ] || fail "the user's export folder has no template"
key Escape
key q
wait_for "exit=0"
[ "$(stat -c %U "$userhome/.local/share/veritrax/protocol/mine.prt")" = "$user" ] || fail "the saved file is not the user's"
if command -v pdflatex >/dev/null; then
    runuser -u "$user" -- sh -c "cd '$userhome/.local/share/veritrax/export' && HOME='$userhome' pdflatex -interaction=nonstopmode derivdoc.tex" \
        >"$work/pdflatex.log" 2>&1 || { tail -20 "$work/pdflatex.log"; fail "pdflatex failed on the user's export"; }
    [ -s "$userhome/.local/share/veritrax/export/derivdoc.pdf" ] || fail "pdflatex made no PDF of the export"
else
    echo "package end-to-end: SKIPPED pdflatex on the export (not installed; scripts/deps-tex installs it)"
fi
ls -A "$userhome/.local/share/veritrax/protocol" | grep -q "&" && fail "working files were left in the user's protocol folder"
# Root, too, writes nothing into the installation: its working files go
# to its own folders (a home of the test's own).
mkdir "$work/roothome" "$work/rootfresh"
cat > "$work/root.sh" <<RUN
cd "$work/rootfresh"
unset XDG_CONFIG_HOME XDG_DATA_HOME
HOME="$work/roothome" LC_ALL=C.UTF-8 veritrax
echo "exit=\$?"
exec sleep 600
RUN
stop_server
start_session "$work/root.sh" 100 30
wait_for "Версия 2.1R"
key Enter
wait_for " Alt H - Help "
screen | grep -q "Протокол не будет записываться" && fail "root's protocol folder was not usable"
key Escape
key q
wait_for "exit=0"
[ -d "$work/roothome/.local/share/veritrax/protocol" ] || fail "root's protocol folder is not in root's own folders"
[ "$before" = "$(find /usr/share/veritrax -printf '%p %y %s %T@\n' | sort)" ] || fail "something was written under /usr/share/veritrax"
dpkg --verify veritrax >"$work/verify.txt" 2>&1 || true
[ ! -s "$work/verify.txt" ] || fail "the installed files changed: $(cat "$work/verify.txt")"

# ---- removed: nothing of the package stays ----
# Every file and link of the package must go, and so must its own folders
# (the shared ones, /usr/bin and the like, stay).
listed=$(dpkg -L veritrax | while read -r path; do [ -d "$path" ] && [ ! -L "$path" ] || echo "$path"; done)
[ -n "$listed" ] || fail "dpkg lists no files of the package"
listed="$listed /usr/share/veritrax /usr/share/doc/veritrax"
dpkg -r veritrax >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "the package could not be removed"; }
installed=0
for path in $listed; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "removing the package left $path"
done
[ "$(dpkg-query -W -f='${db:Status-Status}' veritrax 2>/dev/null || echo not-installed)" = not-installed ] ||
    fail "dpkg still knows the package: $(dpkg-query -W -f='${db:Status-Status}' veritrax)"
echo "package end-to-end: ok"
