#!/usr/bin/env bash
# Installs what is missing, builds Mischlupe with its tests and runs every test headless:
# once in the ordinary build, once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (built with clang), where each fuzz target also runs for a few seconds.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/ensure-packages.sh" test
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S "$here" -B "$here/build-tests" -G Ninja -DMISCHLUPE_TESTS=ON
cmake --build "$here/build-tests" -j"$jobs"
(cd "$here/build-tests" && ctest --output-on-failure -j"$jobs")
# A brief run of the benchmark shows that it works and prints its figures; speed is judged by
# reading them, never by a test.
"$here/build-tests/mischlupe-bench" --benchmark_min_time=0.1

llvm="$(cat "$here/scripts/llvm-version")"
CC="clang-$llvm" CXX="clang++-$llvm" cmake -S "$here" -B "$here/build-sanitize" -G Ninja -DMISCHLUPE_TESTS=ON \
  -DMISCHLUPE_SANITIZE=ON -DMISCHLUPE_FUZZ=ON
cmake --build "$here/build-sanitize" -j"$jobs"
# The installation and the package are checked once, in the ordinary build, and so is the bound
# of real time that the sanitizers' slowdown would break.
# The system's D-Bus library leaks once at every window exit under X; every other leak fails.
(cd "$here/build-sanitize" && UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$here/tests/lsan.supp" \
  ctest --output-on-failure -j"$jobs" -LE "install|echtzeit")
# The edges each fuzz target reached in its brief run, as libFuzzer counted them at the end.
echo "Fuzz coverage of the brief run:"
awk '/^[0-9]+\/[0-9]+ Test: fuzz_/ { ziel = $3 } /DONE +cov:/ && ziel { sub(/.*DONE +/, ""); print "  " ziel ": " $0; ziel = "" }' \
  "$here/build-sanitize/Testing/Temporary/LastTest.log"
