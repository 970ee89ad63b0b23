#!/usr/bin/env bash
# Runs every call of the report command that writes no picture with a Qt platform that does not
# exist, and checks through the dynamic linker's log that no platform plugin is ever loaded: such
# a call creates no GUI application. A call that writes a picture loads one, which shows that
# the log would tell.
set -euo pipefail
befehl="$1" beispiele="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=nichtda XDG_RUNTIME_DIR="$tmp"

# Runs the call with the linker's log; an answer (exit status 0, or 3 for a plan in conflict) is
# required.
ruft() {
    rm -f "$tmp"/ld.*
    local status=0
    LD_DEBUG=files LD_DEBUG_OUTPUT="$tmp/ld" "$befehl" "$@" >"$tmp/aus" 2>"$tmp/fehler" || status=$?
    if [ "$status" != 0 ] && [ "$status" != 3 ]; then
        echo "$*: exit status $status"; cat "$tmp/fehler"; exit 1
    fi
}
plugin() { cat "$tmp"/ld.* 2>/dev/null | grep -q "plugins/platforms/"; }

plan="$beispiele/relais.qz5"
for aufruf in "--version" "--help" "$plan" "--hits $plan" "--analyse $plan" "--frei $plan" "--empfaenger $plan" \
              "--empfaenger-treffer $plan" "--check --frei $plan" "--pruefe $beispiele/sommerfest.mlplan"; do
    # shellcheck disable=SC2086
    ruft $aufruf
    [ -s "$tmp/aus" ] || { echo "$aufruf: nothing written"; exit 1; }
    if plugin; then echo "$aufruf: a platform plugin was loaded"; exit 1; fi
done

ruft --png "$tmp/bild.png" "$plan"
plugin || { echo "--png loaded no platform plugin: the log tells nothing"; exit 1; }
[ -s "$tmp/bild.png" ] || { echo "--png wrote no picture"; exit 1; }
echo "every call without a picture ran without a platform"
