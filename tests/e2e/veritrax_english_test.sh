#!/usr/bin/env bash
# The README's first proof with the configuration's Language=en, in tmux:
# every box on the way is English (File/New's question, the premise
# editor's question, the message that the derivation is complete, Quit's
# save question), F1's help is the English help file's, and no Russian
# text is on the screen.
set -euo pipefail

tree=$1
SESSION=vtx
source "$(dirname "$0")/lib.sh"

copy_installation "$tree" '[Preferences]\r\nLanguage=en\r\n'
start_veritrax
wait_for "Version 2.1R"
key Enter
wait_for " Alt H - Help "

no_russian() {
    if screen | grep -qP '[\x{0400}-\x{04FF}]'; then fail "Russian text on the English screen"; fi
}

key Escape
key f
key n
wait_for "The derivation will be destroyed!"
wait_for " Attention! "
no_russian
key y
key IC
key -l "P(a)"
key Enter
key Down
key IC
key -l 'P(a) \supset Q(a)'
key Enter
key Down
key Down
key Space
key -l 'R(a) \supset Q(a)'
key Enter
key Escape
wait_for "Are you sure?"
no_russian
key y
wait_for "4    R(a) ⊃ Q(a)"

key Space
wait_for "ImpI"
key Enter
key Enter
wait_for "-->?"
key IC
key F3
premises_above
wait_for "The derivation is complete"
no_russian
key Enter
# The derivation window's help, from the English help file.
key F1
wait_for "═ Derivation window ═"
wait_for "The derivation window is the program's main window. The screen from top"
no_russian
key Escape
key Escape
key q
wait_for "The derivation has changed. Save it?"
no_russian
key n
wait_for "exit=0"
echo "veritrax in English: ok"
