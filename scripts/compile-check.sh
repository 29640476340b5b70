#!/usr/bin/env bash
# Compiles every source and every header on its own with unity batches and precompiled headers
# off, the build options that hide no missing include. Compile only: the compiler checks syntax
# and types (-fsyntax-only), nothing is linked and no test runs.
#   scripts/compile-check.sh [BUILD_DIR] (default build-check)   DICETOWER_BUILD_JOBS: parallel jobs
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-check}
jobs=${DICETOWER_BUILD_JOBS:-$(nproc)}
# No build type: no optimisation and no debug information to spend time on.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE= -DDICETOWER_SYNTAX_ONLY=ON \
  -DDICETOWER_UNITY=OFF -DDICETOWER_PCH=OFF -DDICETOWER_HEADER_CHECK=ON \
  -DDICETOWER_TESTS=ON -DDICETOWER_BENCH=ON >/dev/null
# Every object file's rule and nothing else: no archive, no link, no test discovery. The
# objects themselves are never written, so each run checks everything again.
mapfile -t objects < <(ninja -C "$dir" -t targets all | sed -n 's/^\(.*\.o\): CXX_COMPILER.*/\1/p')
[ ${#objects[@]} -gt 0 ] || { echo "compile-check: no compile rules found in $dir" >&2; exit 1; }
ninja -C "$dir" -j "$jobs" "${objects[@]}" >"$dir/compile-check.log" 2>&1 || {
  grep -v '^\[' "$dir/compile-check.log" | head -60 >&2
  echo "compile-check: see $dir/compile-check.log" >&2
  exit 1
}
echo "compile-check: ${#objects[@]} units compiled with unity batches and precompiled headers off"
