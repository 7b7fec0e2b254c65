#!/usr/bin/env bash
# Sets up the machine, builds the toy phone and runs it. Extra arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/bootstrap.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/desktop/toyphone "$@"
