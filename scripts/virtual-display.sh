# Sourced by the checks and measurements that run the real program on an X server: starts a
# virtual display with the screen "$bildschirm" (default 1920x1080x24), sets DISPLAY and a fresh
# settings folder in "$tmp", and on exit ends the program in "$pid", the server and the folder.
# The server picks a free display number itself and writes it once it accepts clients.
tmp="$(mktemp -d)"
xvfb="" pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 "${bildschirm:-1920x1080x24}" -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 nummer <"$tmp/display" || { echo "no virtual display"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$nummer" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
