#!/usr/bin/env bash
# The cost of scripts/test on a clean tree, pinned to two cores as on CI:
# configure + build of the sanitizer build, the test run, then the clang build of the fuzz
# targets (scripts/fuzz-build), each timed.
# Usage: bench/build_time.sh [cpu-list]   (default 0,1; needs taskset)
# Builds in a fresh folder beside the others (build/timing), which it removes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cpus=${1:-0,1}
build="$root/build/timing"
rm -rf "$build"
pin() { taskset -c "$cpus" "$@"; }
start=$(date +%s.%N)
pin cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTQX_SANITIZE=ON -DTQX_BENCH=ON -DTQX_WERROR=ON >/dev/null
pin cmake --build "$build" -j 2 >/dev/null
built=$(date +%s.%N)
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  pin ctest --test-dir "$build" -j 6 --timeout 300 >"$root/build/timing.ctest.log" || {
  tail -n 20 "$root/build/timing.ctest.log"
  exit 1
}
tested=$(date +%s.%N)
# scripts/test's clang build of the fuzz targets, run over their corpora.
rm -rf "$build-fuzz"
pin "$root/scripts/fuzz-build" "$build-fuzz" 2 None OFF >"$root/build/timing.fuzz.log" || {
  tail -n 20 "$root/build/timing.fuzz.log"
  exit 1
}
fuzzed=$(date +%s.%N)
lines=$(cat $(git -C "$root" ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' | sed "s|^|$root/|") | wc -l)
awk -v c="$cpus" -v s="$start" -v b="$built" -v t="$tested" -v f="$fuzzed" -v l="$lines" 'BEGIN {
  printf "cores %s: build %.0f s, tests %.0f s, fuzz build %.0f s, total %.0f s; %d lines of src and tests\n",
    c, b - s, t - b, f - t, f - s, l }'
rm -rf "$build" "$build-fuzz"
