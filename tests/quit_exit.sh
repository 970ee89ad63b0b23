#!/usr/bin/env bash
# Starts the real program on a virtual X display, clicks "Quit" as a user would and checks
# that it ends with exit code 0 and that its first start created the settings key.
# Every wait is bounded: a program that does not end is killed and the check fails.
set -euo pipefail
programm="$1"
bildschirm=1280x800x24
. "$(dirname "$0")/../scripts/virtual-display.sh"

"$programm" &
pid=$!
# Only a mapped window takes the click: the title is set before the window is shown.
fenster="$(timeout 20 xdotool search --sync --onlyvisible --name '^QB4XN  -  Mischlupe   $' | head -n 1)" || true
[ -n "$fenster" ] || { echo "no window"; exit 1; }
# The "Quit" button lies at 856, 0 and is 121 x 41 pixels.
xdotool mousemove --window "$fenster" 916 20 click 1
if ! timeout 20 tail --pid="$pid" -f /dev/null; then
  echo "the program did not end within 20 s"
  exit 1
fi
set +e
wait "$pid"
rc=$?
set -e
pid=""
[ "$rc" -eq 0 ] || { echo "exit code $rc"; exit 1; }
grep -qx 'LastFile=' "$tmp/config/Tarnholm/Mischlupe.conf" || { echo "no settings key"; exit 1; }
echo "Quit ended the program with exit code 0"
