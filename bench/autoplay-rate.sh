#!/usr/bin/env bash
# Levels the headless autoplayer finishes per CPU-minute (user + system): the scene graph,
# rules, physics and UI of whole games without a GPU. Median of three runs of 100 levels, each
# in a scratch data folder: first in memory (/dev/shm, where the machine has one), which is the
# game's own cost, then on the disk (mktemp -d), which adds the kernel's cost of the save that
# every move writes (a new file renamed over the old one). On an ext4 without a journal that
# cost grows with the files made and removed in the last half minute, the run's own and the
# machine's, so the disk figure follows the machine's file traffic as much as the game.
#   bench/autoplay-rate.sh [BINARY] [LEVELS]   (default build/app/dicetower, 100)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/app/dicetower}
levels=${2:-100}
[ -x "$binary" ] || { echo "autoplay-rate: no $binary; build first" >&2; exit 1; }

# median PLACE PARENT: three runs with their data folders made under PARENT ("" = the default
# temporary folder); prints each run and then the median.
median() {
  local place=$1 parent=$2 rates=() run data cpu rate
  for run in 1 2 3; do
    if [ -n "$parent" ]; then data=$(mktemp -d -p "$parent"); else data=$(mktemp -d); fi
    # user + system seconds of the run, from GNU time
    /usr/bin/time -o "$data.time" -f '%U %S' "$binary" --headless --autoplay --levels "$levels" \
      --data-dir "$data" >/dev/null 2>&1
    cpu=$(tail -n1 "$data.time")
    rm -rf "$data" "$data.time"
    rate=$(awk -v c="$cpu" -v n="$levels" 'BEGIN { split(c, t, " "); printf "%.0f", n * 60 / (t[1] + t[2]) }')
    echo "run $run ($place): $levels levels in $(awk -v c="$cpu" 'BEGIN { split(c, t, " "); printf "%.2f s CPU (%.2f user, %.2f system)", t[1] + t[2], t[1], t[2] }'), $rate levels per CPU-minute" >&2
    rates+=("$rate")
  done
  printf '%s\n' "${rates[@]}" | sort -n | sed -n 2p
}

if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  echo "headless autoplay: median $(median memory /dev/shm) levels per CPU-minute (data folder in memory)"
fi
echo "headless autoplay: median $(median disk "") levels per CPU-minute (data folder on disk, $(df -PT "${TMPDIR:-/tmp}" | awk 'NR == 2 { print $2 }'))"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
