#!/usr/bin/env bash
# Measures on a virtual X server the start-up of Mischlupe to the first paint of its window,
# side by side with a bare Qt window of the same size and style (tools/bare_window.cpp): the
# two are started in turn, each to the first X DAMAGE event of its window
# (scripts/x_repaints.py). Prints the median of each and their ratio.
#   scripts/measure-startup.sh [BUILD] [TIMES]    (default build-tests, 15)
# Needs Xvfb and python3-xlib (scripts/ensure-packages.sh test installs them).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bau="${1:-$here/../build-tests}"
mal="${2:-15}"
# A first start: no settings that would open a second window.
. "$here/virtual-display.sh"

erstes() { timeout 60 /usr/bin/python3 "$here/x_repaints.py" first --title "$1" -- "${@:2}"; }
# One start of each before the timing, so that both find the libraries in the page cache.
erstes 'QB4XN  -  Mischlupe   ' "$bau/mischlupe" >/dev/null
erstes 'Leeres Fenster' "$bau/bare-window" >/dev/null
for _ in $(seq "$mal"); do
  echo "programm $(erstes 'QB4XN  -  Mischlupe   ' "$bau/mischlupe")"
  echo "leer $(erstes 'Leeres Fenster' "$bau/bare-window")"
done >"$tmp/zeiten"

median() { awk -v art="$1" '$1 == art { print $2 }' "$tmp/zeiten" | sort -g | awk '{ z[NR] = $1 } END { print (NR % 2) ? z[(NR + 1) / 2] : (z[NR / 2] + z[NR / 2 + 1]) / 2 }'; }
programm="$(median programm)"
leer="$(median leer)"
printf 'start-up to the first paint, median of %d: Mischlupe %.1f ms, bare window %.1f ms\n' "$mal" "$programm" "$leer"
awk -v p="$programm" -v l="$leer" 'BEGIN { printf "start-up / bare window: %.2f\n", p / l }'
