#!/usr/bin/env bash
# Builds Mischlupe if needed and starts it: ./run.sh [FILE.qz5]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/ensure-packages.sh" run
cmake -S "$here" -B "$here/build" -G Ninja -DMISCHLUPE_TESTS=OFF >/dev/null
cmake --build "$here/build" --target mischlupe
exec "$here/build/mischlupe" "$@"
