#!/usr/bin/env bash
# Makes the README's pictures anew from the real windows: the analysis window on the repeater plan
# of docs/beispiele into docs/analyse.png, the coordination window on the festival plan into
# docs/koordination.png. Look at them before committing them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/ensure-packages.sh" test
cmake -S "$here" -B "$here/build-tests" -G Ninja -DMISCHLUPE_TESTS=ON
cmake --build "$here/build-tests" --target readme-picture
"$here/build-tests/tools/readme-picture" "$here/docs/beispiele/relais.qz5" "$here/docs/analyse.png"
"$here/build-tests/tools/readme-picture" "$here/docs/beispiele/sommerfest.mlplan" "$here/docs/koordination.png"
echo "written: docs/analyse.png docs/koordination.png"
