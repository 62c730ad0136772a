#!/usr/bin/env bash
# setup in tmux, from a copy of the distribution, into a fresh home folder,
# accepting every default as a first-time user does; then the installed
# veritrax is started from ~/VERITRAX, shows nec.vtx and saves its
# configuration.
set -euo pipefail

dist=$1
SESSION=setup
source "$(dirname "$0")/lib.sh"

cp -r "$dist" "$work/dist"
mkdir "$work/home"
cat > "$work/run.sh" <<RUN
cd "$work/dist"
HOME="$work/home" ./setup
echo "exit=\$?"
exec sleep 600
RUN
tmx new-session -d -s setup -x 80 -y 25 "sh '$work/run.sh'"

wait_for "VERITRAX  Setup  Program"
wait_for "Source of installation disk [A:]:"
key Enter
wait_for "Directory for VERITRAX system: C:\\VERITRAX"
key Enter
wait_for "Directory C:\\VERITRAX does not exist. Create it?"
key y
wait_for "Directory for Logical systems descripton files: C:\\VERITRAX\\LOGDATA"
key Enter
wait_for "Directory C:\\VERITRAX\\LOGDATA does not exist. Create it?"
key y
wait_for "Directory for Export to TeX: C:\\VERITRAX\\EXPORT"
key Enter
wait_for "EXPORT does not exist. Create it?"
key y
wait_for "Directory for VERITRAX Protocol files: C:\\VERITRAX\\PROTOCOL"
key Enter
wait_for "PROTOCOL does not exist. Create it?"
key y
wait_for "exit=0"
screen | grep -qx "Installation complete." || fail "no completion line"
screen | grep -qx "Welcome to VERITRAX!" || fail "no welcome line"

installed="$work/home/VERITRAX"
for f in veritrax matrix9 NL8.FNT NL14.FNT NL16.FNT vhelp.hlp vhelpen.hlp VERITRAX.CFG LOGDATA/nec.vtx LOGDATA/null.ali \
         LOGDATA/derivdoc.tex EXPORT/derivdoc.tex; do
    [ -e "$installed/$f" ] || [ "$f" = matrix9 ] || fail "$f was not installed"
done
for d in LOGDATA EXPORT PROTOCOL; do [ -d "$installed/$d" ] || fail "no folder $d"; done
# The sample derivations come along into PROTOCOL, byte for byte.
for f in "$dist"/PROTOCOL/*.prt; do
    cmp -s "$f" "$installed/PROTOCOL/$(basename "$f")" || fail "PROTOCOL/$(basename "$f") was not installed as shipped"
done
[ -e "$installed/PROTOCOL/P01.prt" ] || fail "no sample derivations were installed"
[ ! -e "$installed/setup" ] || fail "the installer's copy was not erased"
[ -x "$installed/veritrax" ] || fail "veritrax is not runnable"

# The installed program, started from its folder as the configuration expects.
cat > "$work/run2.sh" <<RUN
cd "$installed"
HOME="$work/home" ./veritrax
echo "exit=\$?"
exec sleep 600
RUN
tmx new-window -t setup "sh '$work/run2.sh'"
wait_for "Версия 2.1R"
key Enter
wait_gone "Версия 2.1R"
wait_for " Alt H - Help "
screen | grep -q "^│1    ⊢ *│" || fail "no derivation window of nec.vtx"
# Tools/Save Config, then Quit.
key Escape
wait_for "File      Construct"
key t
wait_for "Save Config"
key c
wait_gone "Save Config"
key Escape
key q
wait_for "exit=0"

sections=$(grep -a '^\[' "$installed/VERITRAX.CFG" | tr -d '\r' | tr '\n' ' ')
[ "$sections" = "[Fonts] [Printer Drives] [Files] [Preferences] " ] || fail "sections after Save Config: $sections"
grep -aq "^Protocol Dir=" "$installed/VERITRAX.CFG" || fail "Save Config wrote no Protocol Dir"
echo "setup end-to-end: ok"
