#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while, in parallel.
# Usage: scripts/fuzz.sh [seconds per target]   (default 600: the long run)
# A target's seed corpus is fuzz/corpus/<target>/ when that folder exists; new inputs found
# during the run go to a scratch folder, never into the repository. Inputs that crash a target
# are kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"

scripts/bootstrap.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# Undefined behaviour is a failure like a crash (libFuzzer keeps the input), but for the
# third-party report in scripts/ubsan.supp.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
artifacts="$PWD/build/fuzz/artifacts"
mkdir -p "$artifacts"
failed=0
pids=()
names=()
for exe in build/fuzz/fuzz/*_fuzz; do
  name="$(basename "$exe")"
  mkdir -p "$scratch/$name"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$scratch/$name" "${seeds[@]}" \
    >"$scratch/$name.log" 2>&1 &
  pids+=("$!")
  names+=("$name")
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$scratch/${names[$i]}.log" | awk '{print $2}' || true)
    echo "fuzz ${names[$i]}: clean, ${runs:-?} executions"
  else
    echo "fuzz ${names[$i]}: FAILED"
    tail -40 "$scratch/${names[$i]}.log"
    failed=1
  fi
done
exit "$failed"
