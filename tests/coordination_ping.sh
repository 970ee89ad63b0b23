#!/usr/bin/env bash
# Starts the real program on a virtual X display with a plan named on the command line, which the
# coordination window shows; starts its search with F5 and checks that both windows answer every
# ping within 100 ms while the search runs. Every wait is bounded.
set -euo pipefail
programm="$1"
pruefer="$(dirname "$0")/ping_while_searching.py"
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
# checked: the search takes its whole time budget.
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
haupt="$(timeout 20 xdotool search --sync --onlyvisible --name '^QB4XN  -  Mischlupe   $' | head -n 1)" || true
[ -n "$haupt" ] || { echo "no main window"; exit 1; }
koordination="$(timeout 20 xdotool search --sync --onlyvisible --name '^Koordination – lineal\.mlplan$' | head -n 1)" || true
[ -n "$koordination" ] || { echo "no coordination window"; exit 1; }
# Side by side, so that each shows all of itself.
xdotool windowmove "$haupt" 0 0 windowmove "$koordination" 820 0

# The search's time budget is two seconds; the pings go on over three.
timeout 90 /usr/bin/python3 "$pruefer" "$haupt" "$koordination" 3 100
