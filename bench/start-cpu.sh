#!/usr/bin/env bash
# The game's own CPU time from process start to the first presented frame, offscreen: perf
# samples of the CPU clock (one every 0.1 ms) that fall in the game's code (its binary, Bullet,
# the C++ and maths libraries), apart from the GL driver's, the loader's, libc's and the
# kernel's. Median of five runs, each with a fresh data folder. Needs perf.
#   bench/start-cpu.sh [BINARY]   (default build/app/dicetower)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/app/dicetower}
[ -x "$binary" ] || { echo "start-cpu: no $binary; build first" >&2; exit 1; }
command -v perf >/dev/null || { echo "start-cpu: needs perf" >&2; exit 1; }
name=$(basename "$binary")
own=()
for run in 1 2 3 4 5; do
  data=$(mktemp -d)
  perf record -q -e task-clock -c 100000 -o "$data.perf" "$binary" --offscreen --frames 1 \
    --data-dir "$data" >/dev/null 2>&1
  read -r game total < <(perf report -i "$data.perf" --stdio --sort dso -n 2>/dev/null |
    awk -v name="$name" '/^ +[0-9.]+%/ {
        total += $2
        if ($3 == name || $3 ~ /^lib(stdc\+\+|m\.so|Bullet|LinearMath)/) game += $2
      } END { printf "%.1f %.1f\n", game / 10, total / 10 }')
  rm -rf "$data" "$data.perf"
  echo "run $run: game's own ${game} ms of ${total} ms CPU"
  own+=("$game")
done
median=$(printf '%s\n' "${own[@]}" | sort -n | sed -n 3p)
echo "start to first frame: median ${median} ms of the game's own CPU"
