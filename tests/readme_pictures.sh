#!/usr/bin/env bash
# Makes the README's pictures from the real windows, as scripts/readme-pictures.sh does, and checks
# that the README shows them as they are: a window that changed needs its picture made anew.
set -euo pipefail
werkzeug="$1" quelle="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fehler=0
for paar in "relais.qz5 analyse.png" "sommerfest.mlplan koordination.png"; do
  set -- $paar
  # Its picture is what counts here; what the tool says on leaving is for other checks.
  "$werkzeug" "$quelle/docs/beispiele/$1" "$tmp/$2" 2>/dev/null || true
  cmp -s "$tmp/$2" "$quelle/docs/$2" || { echo "docs/$2 is not what the window shows: scripts/readme-pictures.sh makes it anew"; fehler=1; }
done
exit "$fehler"
