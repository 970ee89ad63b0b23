#!/usr/bin/env bash
# Runs each fuzz target for longer than the test run does: scripts/fuzz.sh [SECONDS per target]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
"$here/scripts/ensure-packages.sh" test
llvm="$(cat "$here/scripts/llvm-version")"
CC="clang-$llvm" CXX="clang++-$llvm" cmake -S "$here" -B "$here/build-sanitize" -G Ninja -DMISCHLUPE_TESTS=ON \
  -DMISCHLUPE_SANITIZE=ON -DMISCHLUPE_FUZZ=ON >/dev/null
cmake --build "$here/build-sanitize" --target fuzz_number_text fuzz_general_form fuzz_calc_file fuzz_analysis
cd "$here/build-sanitize/fuzz"
# In-process, so that libFuzzer's progress shows as it runs.
for ziel in number_text general_form calc_file analysis; do
  echo "== fuzz_$ziel for $seconds s"
  QT_QPA_PLATFORM=offscreen "./fuzz_$ziel" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    "corpus_$ziel" "$here/fuzz/corpus/$ziel"
done
