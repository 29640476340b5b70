#!/usr/bin/env bash
# Levels the headless autoplayer finishes per CPU-minute: the scene graph, rules, physics and
# UI of whole games without a GPU. Median of three runs of 100 levels, each in a scratch data
# folder.
#   bench/autoplay-rate.sh [BINARY] [LEVELS]   (default build/app/dicetower, 100)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/app/dicetower}
levels=${2:-100}
[ -x "$binary" ] || { echo "autoplay-rate: no $binary; build first" >&2; exit 1; }
rates=()
for run in 1 2 3; do
  data=$(mktemp -d)
  # user + system seconds of the run, from GNU time
  /usr/bin/time -o "$data.time" -f '%U %S' "$binary" --headless --autoplay --levels "$levels" \
    --data-dir "$data" >/dev/null 2>&1
  cpu=$(tail -n1 "$data.time")
  rm -rf "$data" "$data.time"
  rate=$(awk -v c="$cpu" -v n="$levels" 'BEGIN { split(c, t, " "); printf "%.0f", n * 60 / (t[1] + t[2]) }')
  echo "run $run: $levels levels in $(awk -v c="$cpu" 'BEGIN { split(c, t, " "); printf "%.2f", t[1] + t[2] }') s CPU, $rate levels per CPU-minute"
  rates+=("$rate")
done
median=$(printf '%s\n' "${rates[@]}" | sort -n | sed -n 2p)
echo "headless autoplay: median $median levels per CPU-minute"
