#!/usr/bin/env bash
# Makes the README's picture of the analysis window anew, from the real windows on the repeater
# plan of docs/beispiele, into docs/analyse.png. Look at it before committing it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/ensure-packages.sh" test
cmake -S "$here" -B "$here/build-tests" -G Ninja -DMISCHLUPE_TESTS=ON
cmake --build "$here/build-tests" --target readme-picture
"$here/build-tests/tools/readme-picture" "$here/docs/beispiele/relais.qz5" "$here/docs/analyse.png"
echo "written: docs/analyse.png"
