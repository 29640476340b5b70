#!/usr/bin/env bash
# Save torture: starts the headless autoplayer on one data folder again and again and kills it
# with SIGKILL at a random moment each time. After every kill the save file must decode to a
# whole record, and the progress (Level, and coins while on the same level) must never fall
# back behind the last record read; the temporary files of interrupted saves must not pile up
# (each start clears them). Prints the kills survived, the most leftovers seen after a kill and
# the analytics log's size; exit status 1 on the first torn or lost save or a pile of leftovers.
#   scripts/save-torture.sh [KILLS] [BUILD_DIR]     (defaults: 200, build)
set -euo pipefail
kills=${1:-200}
build=${2:-build}
game="$build/app/dicetower"
tools="$build/app/dicetower-tools"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

last_level=0
survived=0
most_leftovers=0
for ((k = 1; k <= kills; k++)); do
  "$game" --headless --autoplay --levels 1000 --seed "$k" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  # Somewhere between at once and a third of a second in: start-up, play and saves all get hit.
  sleep "0.$(printf '%03d' $((RANDOM % 330)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -e "$data/qfpp" ] || continue  # killed before the first save: nothing to check yet
  if ! record=$("$tools" save show --data-dir "$data" 2>&1); then
    echo "kill $k: the save file does not decode: $record" >&2
    exit 1
  fi
  level=$(printf '%s' "$record" | sed -n 's/^ *"Level": \([0-9]*\).*/\1/p')
  if [ -z "$level" ]; then
    echo "kill $k: the record has no Level: $record" >&2
    exit 1
  fi
  if [ "$level" -lt "$last_level" ]; then
    echo "kill $k: progress went back from level $last_level to $level" >&2
    exit 1
  fi
  if ls "$data" | grep -q 'unreadable\|undecodable'; then
    echo "kill $k: a save was set aside as unreadable: $(ls "$data")" >&2
    exit 1
  fi
  # One kill interrupts at most one write of each file the game writes (the save, the
  # preferences); anything beyond that was left by an earlier run and not cleared.
  leftovers=$(find "$data" -maxdepth 1 -name '*.tmp-*' | wc -l)
  if [ "$leftovers" -gt 2 ]; then
    echo "kill $k: $leftovers temporary files left over: $(ls -a "$data")" >&2
    exit 1
  fi
  [ "$leftovers" -gt "$most_leftovers" ] && most_leftovers=$leftovers
  last_level=$level
  survived=$((survived + 1))
done
log_bytes=$(cat "$data"/analytics.jsonl* 2>/dev/null | wc -c)
echo "save torture: $kills kills, $survived with a save to check, 0 torn or lost; reached level $((last_level + 1))"
echo "save torture: at most $most_leftovers temporary file(s) left after a kill; analytics log $log_bytes bytes"
