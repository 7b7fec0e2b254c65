#!/usr/bin/env bash
# The checks that need no test run: every tracked C++ file as .clang-format lays it out, then
# clang-tidy (.clang-tidy) over the clang build's compile database, in parallel.
# Usage: scripts/lint.sh [jobs]   (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"

scripts/bootstrap.sh
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# The database comes from configuring; generated sources are not tidied, so no build is needed.
cmake --preset clang >/dev/null
# The header filter of .clang-tidy applies; run-clang-tidy exits non-zero on any finding.
run-clang-tidy -quiet -j "$jobs" -p build/clang "$PWD/(engine|skeleton|Classes|desktop|tests|bench|fuzz|assets)/" \
  >build/clang/clang-tidy.log 2>&1 || {
  grep -E "(warning|error):" build/clang/clang-tidy.log | sort -u >&2
  echo "lint: clang-tidy found the above (whole log: build/clang/clang-tidy.log)" >&2
  exit 1
}
echo "lint: format and clang-tidy clean"
