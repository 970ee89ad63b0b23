#!/usr/bin/env bash
# Installs what is missing, builds Mischlupe with its tests and runs every test headless.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/ensure-packages.sh" test
cmake -S "$here" -B "$here/build-tests" -G Ninja -DMISCHLUPE_TESTS=ON
cmake --build "$here/build-tests" -j"$(nproc)"
cd "$here/build-tests"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
