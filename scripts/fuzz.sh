#!/usr/bin/env bash
# Runs each fuzz target for longer than the test run does: scripts/fuzz.sh [SECONDS per target]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
"$here/scripts/ensure-packages.sh" test
llvm="$(cat "$here/scripts/llvm-version")"
CC="clang-$llvm" CXX="clang++-$llvm" cmake -S "$here" -B "$here/build-sanitize" -G Ninja -DMISCHLUPE_TESTS=ON \
  -DMISCHLUPE_SANITIZE=ON -DMISCHLUPE_FUZZ=ON >/dev/null
# Every target that fuzz/lengths names.
cmake --build "$here/build-sanitize" --target $(awk '/^[a-z_]+ [0-9]+$/ { printf "fuzz_%s ", $1 }' "$here/fuzz/lengths")
cd "$here/build-sanitize/fuzz"
# In-process, so that libFuzzer's progress shows as it runs; the edges reached close each run.
grep -E '^[a-z_]+ [0-9]+$' "$here/fuzz/lengths" | while read -r ziel laenge; do
  echo "== fuzz_$ziel for $seconds s"
  mkdir -p "corpus_$ziel"
  QT_QPA_PLATFORM=offscreen "./fuzz_$ziel" -max_total_time="$seconds" -max_len="$laenge" -len_control=0 -timeout=20 -rss_limit_mb=4096 \
    "corpus_$ziel" "$here/fuzz/corpus/$ziel" 2>&1 | tee "fuzz_$ziel.log" | grep -E "DONE|ERROR|SUMMARY"
done
