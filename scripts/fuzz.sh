#!/usr/bin/env bash
# Builds the libFuzzer targets (build-fuzz, clang-14 with ASan and UBSan) and runs each for
# SECONDS (default 60), then prints executions and coverage per target. Fails when a target
# crashes, trips a sanitizer or breaks a rule; the input is kept in build-fuzz/artifacts/.
#
#   scripts/fuzz.sh [SECONDS] [-j N] [TARGET...]    # -j: targets at once (nice'd), default 1
#
# Each target first replays its stored inputs (tests/data/fuzz-regressions/<target>, then the
# seeds: tests/data/fuzz-seeds/<target> and the shipped assets), then mutates; what it learns is
# kept in build-fuzz/corpus/<target> for the next run. All scratch files go to one temporary
# folder (on /dev/shm when it is there: the save-file and preference targets write and sync a
# file per input), removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
jobs=1
wanted=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    [0-9]*) seconds=$1; shift ;;
    *) wanted+=("$1"); shift ;;
  esac
done
all=(save_file level configuration preferences screen_template font_file)
[ ${#wanted[@]} -eq 0 ] && wanted=("${all[@]}")

build=build-fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DDICETOWER_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "${DICETOWER_BUILD_JOBS:-$(nproc)}"

base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
scratch=$(mktemp -d "$base/dicetower-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Read-only seed folders of a target, those that exist.
seeds() {
  local t=$1
  local dirs=("tests/data/fuzz-regressions/$t" "tests/data/fuzz-seeds/$t")
  case "$t" in
    level) dirs+=(assets/Resources/Levels) ;;
    configuration) dirs+=(assets/Resources/_Configuration) ;;
    font_file) dirs+=(assets/fonts) ;;
    screen_template)
      # Templates/ also holds the other templates' values: only the screens are seeds.
      mkdir -p "$scratch/seeds-$t"
      cp assets/Resources/Templates/*Screen*.json "$scratch/seeds-$t/"
      dirs+=("$scratch/seeds-$t") ;;
  esac
  for d in "${dirs[@]}"; do [ -d "$d" ] && echo "$d"; done
}

run() {
  local t=$1
  local exe="$build/tests/fuzz/${t}_fuzz"
  [ -x "$exe" ] || { echo "no fuzz target $t (have: ${all[*]})" >"$scratch/$t.log"; return 1; }
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "$scratch/$t"
  # shellcheck disable=SC2046
  TMPDIR="$scratch/$t" nice -n 10 "$exe" -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 -dict=tests/fuzz/json.dict -artifact_prefix="$build/artifacts/$t/" \
    "$build/corpus/$t" $(seeds "$t") >"$scratch/$t.log" 2>&1
}

declare -A status
running=0
for t in "${wanted[@]}"; do
  if [ "$jobs" -le 1 ]; then
    echo "== $t (${seconds} s)"
    if run "$t"; then status[$t]=0; else status[$t]=$?; fi
  else
    (run "$t"; echo $? >"$scratch/$t.rc") &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  fi
done
wait || true
for t in "${wanted[@]}"; do
  [ -f "$scratch/$t.rc" ] && status[$t]=$(cat "$scratch/$t.rc")
done

failed=0
printf '\n%-16s %12s %9s %8s %9s %8s  %s\n' target executions exec/s cov features corpus result
for t in "${wanted[@]}"; do
  log="$scratch/$t.log"
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || true)
  field() { grep -oE "$1: *[0-9]+" <<<"$done_line" | grep -oE '[0-9]+' | head -1; }
  result=ok
  if [ "${status[$t]}" -ne 0 ]; then
    result="FAILED (status ${status[$t]})"
    failed=1
  fi
  printf '%-16s %12s %9s %8s %9s %8s  %s\n' "$t" "${runs:--}" "$(field exec/s || true)" \
    "$(field cov || true)" "$(field ft || true)" "$(field corp || true)" "$result"
done
if [ "$failed" -ne 0 ]; then
  for t in "${wanted[@]}"; do
    [ "${status[$t]}" -eq 0 ] && continue
    echo
    echo "== $t: end of its log"
    grep -vE '^#[0-9]+|^INFO:|^\s*$' "$scratch/$t.log" | tail -40
    ls "$build/artifacts/$t/" 2>/dev/null | sed "s|^|   kept input: $build/artifacts/$t/|" || true
  done
  exit 1
fi
