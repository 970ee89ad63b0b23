#!/usr/bin/env bash
# Starts the real program on a virtual X display with a plan that keeps its search busy, gives the
# search 10 s in the coordination window and starts it with F5; meanwhile turns the wheel over the
# plot again and again, and checks by X DAMAGE events that each turn is on the screen within
# 100 ms. Every wait is bounded.
set -euo pipefail
programm="$1"
werkzeug="$(dirname "$0")/../scripts/x_repaints.py"
tmp="$(mktemp -d)"
xvfb="" pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT

mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 nummer <"$tmp/display" || { echo "no virtual display"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$nummer" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Fourteen marks on a ruler one short of the shortest that holds them, only exact coincidences
# checked: no search proves that within its 10 s.
{
  printf '{"format": "mischlupe-plan", "version": 1, "profile": [{"name": "Lineal", "abstand_hz": 1000, '
  printf '"fenster_hz": {"IM3": 0, "IM3·3": 0}}], "geraete": ['
  for i in $(seq 1 14); do
    [ "$i" -gt 1 ] && printf ', '
    printf '{"name": "M%d", "profil": "Lineal", "von_hz": 100000000, "bis_hz": 100126000, "raster_hz": 1000}' "$i"
  done
  printf ']}\n'
} >"$tmp/lineal.mlplan"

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
