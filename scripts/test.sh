#!/usr/bin/env bash
# Sets up the machine, builds every target with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the whole test suite. Usage: scripts/test.sh [preset]   (default: asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"

scripts/bootstrap.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
