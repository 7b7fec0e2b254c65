#!/usr/bin/env bash
# The long reliability runs: the monkey for 10^6 events (spread over parallel processes, each on
# its own seeds, under AddressSanitizer and UndefinedBehaviorSanitizer with leak checking), the
# settings kill test, then every fuzz target for ten minutes.
# Usage: scripts/long_reliability.sh [monkey events] [fuzz seconds per target] [processes]
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
fuzz_seconds="${2:-600}"
jobs="${3:-8}"

scripts/bootstrap.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp"

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
# The monkey checks that nothing writes into the resources: it runs on a copy of the asset kit,
# so a rebuild meanwhile cannot look like a write.
cp -r build/asan/assets "$logs/assets"
export TOYPHONE_E2E_ASSETS="$logs/assets"
pids=()
for ((i = 0; i < jobs; ++i)); do
  TOYPHONE_MONKEY_EVENTS=$((events / jobs)) TOYPHONE_MONKEY_SEEDS=4 \
    TOYPHONE_MONKEY_FIRST_SEED=$((100 + 4 * i)) \
    build/asan/tests/e2e_tests --gtest_filter=Monkey.LongRun >"$logs/monkey-$i.log" 2>&1 &
  pids+=("$!")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    grep -h "^long monkey" "$logs/monkey-$i.log"
  else
    echo "monkey process $i: FAILED"
    tail -60 "$logs/monkey-$i.log"
    failed=1
  fi
done

build/asan/tests/e2e_tests --gtest_filter='SettingsKill*' || failed=1
scripts/fuzz.sh "$fuzz_seconds" || failed=1
exit "$failed"
