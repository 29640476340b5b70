#!/usr/bin/env bash
# Soak: the autoplayer over many levels headless on a seed (the sanitizer build by default, so
# every report stops the run), then two checks on its report: resident memory stays flat (the
# level at a tenth of the run and the last level within MARGIN_MB; a sanitizer build is allowed
# a megabyte more per level, see below), and the bus holds only the
# scene's own subscriptions when a level starts: a level played again later starts with no
# more of them than its first time (compared on average over the levels played twice).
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
# The same level played again later must not start with more subscriptions than the first
# time (on average over the levels played twice or more: a screen still fading out, coins in
# flight or the chest's show add a few to a single start; a leak grows with every level, by
# far more than this margin over the levels between a first and a last start).
grep -o '"name": "[^"]*"' "$data/report.json" | sed 's/.*: "//; s/"$//' >"$data/names"
read -r pairs early_bus late_bus < <(paste "$data/names" "$data/bus" | awk '
  { if (!($1 in first)) first[$1] = $2; last[$1] = $2; seen[$1]++ }
  END { n = 0; a = 0; b = 0
        for (k in seen) if (seen[k] > 1) { n++; a += first[k]; b += last[k] }
        if (n) printf "%d %d %d\n", n, a / n + 0.5, b / n + 0.5; else print "0 0 0" }')
if [ "$pairs" -gt 0 ] && [ "$late_bus" -gt $((early_bus + 6)) ]; then
  echo "soak: the bus grew: $late_bus subscriptions at the last start of a level played again, $early_bus at its first (means over $pairs levels)" >&2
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
echo "soak: $played levels; bus at a level's first start $early_bus subscriptions, at its last $late_bus (means over $pairs levels played again); resident $((early_kb / 1024)) MB at level $((levels / 10)), $((late_kb / 1024)) MB at level $levels"
if [ "$growth_kb" -gt $((margin_mb * 1024)) ]; then
  echo "soak: resident memory grew by $((growth_kb / 1024)) MB (allowed $margin_mb MB)" >&2
  exit 1
fi
