#!/usr/bin/env bash
# Measures on a virtual X server what a user waits for: a key typed in the main window's table,
# with a plan of a hundred rows, until every open window has repainted; first with the main
# window alone, then with the analysis window beside it, every family on. Keys are typed with
# XTest and the repaints timed by X DAMAGE events (scripts/x_repaints.py). Prints the median and
# spread of each, the CPU it took per key, and the program's peak memory with both windows open.
#   scripts/measure-keystroke.sh [PROGRAM] [TIMES]    (default build-tests/mischlupe, 30)
# Needs Xvfb and python3-xlib (scripts/ensure-packages.sh test installs them).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
programm="${1:-$here/../build-tests/mischlupe}"
mal="${2:-30}"
. "$here/virtual-display.sh"

# A hundred rows between 144 and 145 MHz, 29 kHz apart modulo 1 MHz.
cp "$here/../tests/fixtures/hundert.qz5" "$tmp/hundert.qz5"

haupt='QB4XN  -  Mischlupe   '
# Row 1 becomes 144,5; then a digit is typed and taken back, each key a new plan.
vorher=(1 4 4 comma 5)
tasten=(5 BackSpace)

# miss OPEN: one run of the program, the analysis window open (true) or closed (false) at its start.
miss() {
  mkdir -p "$tmp/config/Tarnholm"
  printf '[Fenster]\nOffen=%s\nHinweisGegeben=true\n' "$1" >"$tmp/config/Tarnholm/Mischlupe Analyse.conf"
  "$programm" "$tmp/hundert.qz5" &
  pid=$!
  local fenster=(--window "$haupt")
  if [ "$1" = true ]; then
    fenster+=(--window Analyse)
    # Side by side, so that each shows all of itself.
    timeout 30 xdotool search --sync --onlyvisible --name '^Analyse$' windowmove 1000 0 >/dev/null
  fi
  timeout 30 xdotool search --sync --onlyvisible --name "^$haupt\$" windowmove 0 0 >/dev/null
  timeout 300 /usr/bin/python3 "$here/x_repaints.py" keys "${fenster[@]}" --prepare "${vorher[@]}" \
    --keys "${tasten[@]}" --times "$mal" --pid "$pid"
  if [ "$1" = true ]; then
    awk '/^VmHWM/ { printf "peak memory with both windows open: %.1f MB\n", $2 / 1024 }' "/proc/$pid/status"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

echo "The main window alone:"
miss false
echo "With the analysis window open, every family on:"
miss true
