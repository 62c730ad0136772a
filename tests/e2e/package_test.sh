#!/usr/bin/env bash
# The release packages: CPack makes the .tar.gz and the .deb from the
# distribution; the .deb shows its layout under /opt/veritrax; installed on
# this machine (as root, when no veritrax package is there already), its
# /opt/veritrax/setup installs into a fresh home folder; then the package is
# removed again.
set -euo pipefail

build=$1
SESSION=pkg
source "$(dirname "$0")/lib.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/veritrax_*.deb)
tgz=$(ls "$work"/pkg/veritrax-*.tar.gz)
info=$(dpkg-deb --info "$deb")
grep -q "Package: veritrax" <<<"$info" || fail "no package name"
grep -q "Depends:.*libncursesw6" <<<"$info" || fail "the ncurses runtime is not declared"
grep -q "Recommends: cups-client" <<<"$info" || fail "cups-client is not recommended"
contents=$(dpkg-deb --contents "$deb")
for f in setup veritrax matrix9 vtxescp vtxescp.psf NL8.FNT NL14.FNT NL16.FNT vhelp.hlp vhelpen.hlp LOGDATA/nec.vtx LOGDATA/null.ali PROTOCOL/ PROTOCOL/P01.prt PROTOCOL/EQSYMM.prt; do
    grep -q " \./opt/veritrax/$f\$" <<<"$contents" || fail "the .deb lacks /opt/veritrax/$f"
done
tar tzf "$tgz" >"$work/tgz.list"
grep -q "^veritrax-[0-9.]*-Linux/setup$" "$work/tgz.list" || fail "the .tar.gz lacks setup at its top"

if [ "$(id -u)" -ne 0 ]; then
    echo "package end-to-end: SKIPPED installing the .deb (not root)"
    exit 0
fi
if dpkg -s veritrax >/dev/null 2>&1; then
    echo "package end-to-end: SKIPPED installing the .deb (a veritrax package is installed already)"
    exit 0
fi
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
remove() { dpkg -r veritrax >/dev/null 2>&1 || true; cleanup; }
trap remove EXIT

mkdir "$work/home"
cat > "$work/run.sh" <<RUN
cd "$work/home"
HOME="$work/home" /opt/veritrax/setup
echo "exit=\$?"
exec sleep 600
RUN
tmx new-session -d -s pkg -x 80 -y 25 "sh '$work/run.sh'"
wait_for "Source of installation disk [A:]:"
key Enter
for _ in 1 2 3 4; do
    wait_for "Directory for"
    key Enter
    wait_for "Create it?"
    key y
done
wait_for "exit=0"
screen | grep -qx "Installation complete." || fail "setup did not complete"
[ -x "$work/home/VERITRAX/veritrax" ] || fail "veritrax was not installed into the home folder"
[ -f "$work/home/VERITRAX/LOGDATA/nec.vtx" ] || fail "nec.vtx was not installed"
dpkg -r veritrax >/dev/null 2>&1 || fail "the package could not be removed"
[ ! -e /opt/veritrax/setup ] || fail "removing the package left /opt/veritrax/setup"
echo "package end-to-end: ok"
