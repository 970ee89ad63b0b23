#!/usr/bin/env bash
# Starts the real program on a virtual X display with a plan named on the command line, which the
# coordination window shows; starts its search with F5 and checks that both windows answer every
# ping within 100 ms while the search runs. Every wait is bounded.
set -euo pipefail
programm="$1"
pruefer="$(dirname "$0")/ping_while_searching.py"
# Wide enough for both windows side by side, each wholly on the screen.
bildschirm=2400x1080x24
. "$(dirname "$0")/../scripts/virtual-display.sh"

# Fourteen marks on a ruler one short of the shortest that holds them, only exact coincidences
# checked: the search takes its whole time budget.
cp "$(dirname "$0")/fixtures/lineal.mlplan" "$tmp/lineal.mlplan"

"$programm" "$tmp/lineal.mlplan" &
pid=$!
haupt="$(timeout 20 xdotool search --sync --onlyvisible --name '^QB4XN  -  Mischlupe   $' | head -n 1)" || true
[ -n "$haupt" ] || { echo "no main window"; exit 1; }
koordination="$(timeout 20 xdotool search --sync --onlyvisible --name '^Koordination – lineal\.mlplan$' | head -n 1)" || true
[ -n "$koordination" ] || { echo "no coordination window"; exit 1; }
# Side by side, so that each shows all of itself.
xdotool windowmove "$haupt" 0 0 windowmove "$koordination" 820 0

# The search's time budget is two seconds; the pings go on over three.
timeout 90 /usr/bin/python3 "$pruefer" "$haupt" "$koordination" 3 100
