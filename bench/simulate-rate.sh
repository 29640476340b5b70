#!/usr/bin/env bash
# Games `dicetower-tools simulate` plays per CPU-minute: the built-in player on the game model,
# no scene. Median of three runs of every shipped level, one worker process each.
#   bench/simulate-rate.sh [TOOLS] [GAMES_PER_LEVEL]   (default build/app/dicetower-tools, 200)
set -euo pipefail
cd "$(dirname "$0")/.."
tools=${1:-build/app/dicetower-tools}
games=${2:-200}
[ -x "$tools" ] || { echo "simulate-rate: no $tools; build first" >&2; exit 1; }
rates=()
for run in 1 2 3; do
  out=$(mktemp -d)
  # user + system seconds of the run and its workers, from GNU time
  /usr/bin/time -o "$out.time" -f '%U %S' "$tools" simulate --games "$games" --jobs 1 \
    --seed "$run" --out "$out" >"$out.log" 2>/dev/null
  cpu=$(tail -n1 "$out.time")
  total=$(($(grep -c '^level ' "$out.log") * games))
  rm -rf "$out" "$out.time" "$out.log"
  rate=$(awk -v c="$cpu" -v n="$total" 'BEGIN { split(c, t, " "); printf "%.0f", n * 60 / (t[1] + t[2]) }')
  echo "run $run: $total games in $(awk -v c="$cpu" 'BEGIN { split(c, t, " "); printf "%.2f", t[1] + t[2] }') s CPU, $rate games per CPU-minute"
  rates+=("$rate")
done
median=$(printf '%s\n' "${rates[@]}" | sort -n | sed -n 2p)
echo "simulate: median $median games per CPU-minute"
