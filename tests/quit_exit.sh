#!/usr/bin/env bash
# Starts the real program on a virtual X display, clicks "Quit" as a user would and checks
# that it ends with exit code 0 and that its first start created the settings key.
# Every wait is bounded: a program that does not end is killed and the check fails.
set -euo pipefail
programm="$1"
tmp="$(mktemp -d)"
xvfb="" pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT

# The server picks a free display number itself and writes it once it accepts clients.
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 nummer <"$tmp/display" || { echo "no virtual display"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$nummer" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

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
