#!/usr/bin/env bash
# Runs every test program of a build once more, each in one process with its tests in shuffled
# order, so that a test which leans on what an earlier one left behind fails here (ctest runs
# each test in a process of its own and never sees it).
# Usage: scripts/shuffled_tests.sh [preset] [seed]   (defaults: asan, a random seed, printed)
# Expects the preset built (scripts/test.sh does that).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
seed="${2:-$((RANDOM * 32768 + RANDOM))}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/desktop/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
echo "shuffled in-process runs, seed $seed (again: scripts/shuffled_tests.sh $preset $seed)"
pids=()
names=()
for exe in "build/$preset"/tests/*_tests; do
  name="$(basename "$exe")"
  "$exe" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "  ${names[$i]}: $(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' \
      "$logs/${names[$i]}.log" | head -1), passed"
  else
    failed=1
    echo "  ${names[$i]}: FAILED"
    grep -E '^\[  FAILED  \]|Failure|ERROR:' "$logs/${names[$i]}.log" | head -40 || true
  fi
done
exit "$failed"
