#!/usr/bin/env bash
# Starts the real program on a virtual X display with a plan of a hundred rows and the analysis
# window open on transmitters 1536 kHz wide, types into the table while the analysis runs, and
# checks that both windows answer every ping within 100 ms. Every wait is bounded.
set -euo pipefail
programm="$1"
pruefer="$(dirname "$0")/ping_while_typing.py"
. "$(dirname "$0")/../scripts/virtual-display.sh"

# The analysis window was open at the last end, on wide transmitters.
mkdir -p "$tmp/config/Tarnholm"
printf '[General]\nSendebreite=1536\n\n[Fenster]\nOffen=true\nHinweisGegeben=true\n' >"$tmp/config/Tarnholm/Mischlupe Analyse.conf"
# A hundred rows between 144 and 145 MHz, 29 kHz apart modulo 1 MHz.
cp "$(dirname "$0")/fixtures/hundert.qz5" "$tmp/hundert.qz5"

"$programm" "$tmp/hundert.qz5" &
pid=$!
haupt="$(timeout 20 xdotool search --sync --onlyvisible --name '^QB4XN  -  Mischlupe   $' | head -n 1)" || true
[ -n "$haupt" ] || { echo "no main window"; exit 1; }
analyse="$(timeout 20 xdotool search --sync --onlyvisible --name '^Analyse$' | head -n 1)" || true
[ -n "$analyse" ] || { echo "no analysis window"; exit 1; }
# Side by side, so that each shows all of itself.
xdotool windowmove "$haupt" 0 0 windowmove "$analyse" 900 0

# Row 1 becomes 146,123 key by key: each key a recomputation and a new analysis.
timeout 90 /usr/bin/python3 "$pruefer" "$haupt" "$analyse" '146,123' 100
