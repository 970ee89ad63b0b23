#!/usr/bin/env bash
# Starts the real program on a virtual X display with a plan that keeps its search busy, gives the
# search 10 s in the coordination window and starts it with F5; meanwhile turns the wheel over the
# plot again and again, and checks by X DAMAGE events that each turn is on the screen within
# 100 ms. Every wait is bounded.
set -euo pipefail
programm="$1"
werkzeug="$(dirname "$0")/../scripts/x_repaints.py"
. "$(dirname "$0")/../scripts/virtual-display.sh"

# Fourteen marks on a ruler one short of the shortest that holds them, only exact coincidences
# checked: no search proves that within its 10 s.
cp "$(dirname "$0")/fixtures/lineal.mlplan" "$tmp/lineal.mlplan"

"$programm" "$tmp/lineal.mlplan" &
pid=$!
# Alt+Z and the digits give the search 10 s, F5 starts it; then the wheel, over the plot below
# the tool bar, zooms in and out, each turn a repaint of the plot, 15 times each way: about 3 s.
timeout 60 /usr/bin/python3 "$werkzeug" keys --window '^Koordination – lineal\.mlplan$' \
  --prepare Alt_L+z Control_L+a 1 0 F5 --pointer 550 120 --keys wheel_up wheel_down --times 15 \
  --still-ms 50 --limit-ms 100 --pid "$pid" | tee "$tmp/zeiten"
# The search ran all along: beside the windows' thread, the program's other threads were busy.
read -r haupt alle < <(sed -n 's/^CPU per key: \([0-9.]*\) ms on the thread of the windows, \([0-9.]*\) ms on all threads$/\1 \2/p' "$tmp/zeiten")
[ -n "${alle:-}" ] || { echo "no CPU figures"; exit 1; }
awk -v h="$haupt" -v a="$alle" 'BEGIN { exit !(a - h >= 20) }' || { echo "no search was running: $alle ms on all threads per key"; exit 1; }
