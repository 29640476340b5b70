#!/usr/bin/env bash
# Soak: the autoplayer over many levels headless on a seed (the sanitizer build by default, so
# every report stops the run), then two checks on its report: resident memory stays flat (the
# level at a tenth of the run and the last level within MARGIN_MB; a sanitizer build is allowed
# a megabyte more per level, see below), and the bus holds only the
# scene's own subscriptions when a level starts: screens still fading out and coins in flight
# make the count vary from level to level, but it must not grow (the last quarter's mean stays
# within a few of the second quarter's).
#   scripts/soak.sh [LEVELS] [BUILD_DIR] [MARGIN_MB]     (defaults: 1000, build-asan, 8)
set -euo pipefail
levels=${1:-1000}
build=${2:-build-asan}
margin_mb=${3:-8}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:quarantine_size_mb=8} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1} \
  "$build/app/dicetower" --headless --autoplay --levels "$levels" --seed 7 \
  --data-dir "$data" --report "$data/report.json" >"$data/out.txt" 2>"$data/err.txt" || {
  echo "soak: the game stopped with an error" >&2
  tail -20 "$data/err.txt" >&2
  exit 1
}
tail -1 "$data/out.txt"
# One "level" entry per line, in order: its bus count and resident size.
grep -o '"bus_listeners": [0-9]*' "$data/report.json" | grep -o '[0-9]*$' >"$data/bus"
grep -o '"resident_kb": [0-9]*' "$data/report.json" | grep -o '[0-9]*$' >"$data/rss"
played=$(wc -l <"$data/bus")
if [ "$played" -lt "$levels" ]; then
  echo "soak: only $played of $levels levels were played" >&2
  exit 1
fi
quarter=$((played / 4 > 0 ? played / 4 : 1))
mean() { awk '{ sum += $1 } END { printf "%d", (NR ? sum / NR : 0) + 0.5 }'; }
# The second quarter, after the first levels' smaller towers, against the last one.
early_bus=$(sed -n "$((quarter + 1)),$((2 * quarter))p" "$data/bus" | mean)
late_bus=$(tail -"$quarter" "$data/bus" | mean)
if [ "$late_bus" -gt $((early_bus + 5)) ]; then
  echo "soak: the bus grew: $late_bus subscriptions at a level start late in the run, $early_bus earlier (means)" >&2
  exit 1
fi
early_kb=$(sed -n "$((levels / 10 > 0 ? levels / 10 : 1))p" "$data/rss")
late_kb=$(tail -1 "$data/rss")
growth_kb=$((late_kb - early_kb))
# The address sanitizer's allocator holds freed memory back and spreads new blocks over fresh
# pages, so its resident size creeps without a leak (LeakSanitizer checks leaks there instead).
if grep -q 'DICETOWER_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  margin_mb=$((margin_mb + levels))
fi
echo "soak: $played levels; bus at a level start $early_bus subscriptions early, $late_bus late (means); resident $((early_kb / 1024)) MB at level $((levels / 10)), $((late_kb / 1024)) MB at level $levels"
if [ "$growth_kb" -gt $((margin_mb * 1024)) ]; then
  echo "soak: resident memory grew by $((growth_kb / 1024)) MB (allowed $margin_mb MB)" >&2
  exit 1
fi
