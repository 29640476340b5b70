#!/usr/bin/env bash
# The game's start against a bare SDL2 + OpenGL ES 3.0 program (bench/bare/bare_window.cpp):
# wall time from process start to one presented frame and exit, in a window under Xvfb and
# offscreen, median of RUNS runs each, and the ratio game / bare. The game runs in a scratch
# data folder with --frames 1 (the level built, one frame drawn, the save written on quit).
#   bench/window-start.sh [BUILD_DIR] [RUNS]   (defaults: build, 7)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
game="$build/app/dicetower"
bare="$build/bench/dicetower_bare_window"
for b in "$game" "$bare"; do [ -x "$b" ] || { echo "window-start: no $b; build first" >&2; exit 1; }; done
command -v Xvfb >/dev/null || { echo "window-start: no Xvfb" >&2; exit 1; }

data=$(mktemp -d)
display=""
for n in $(seq 90 140); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }; done
[ -n "$display" ] || { echo "window-start: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# Median wall milliseconds of `runs` runs of the command.
median_ms() {
  local times=() start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "window-start: $* failed" >&2; exit 1; }
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

export DISPLAY=$display
bare_window=$(median_ms "$bare")
game_window=$(median_ms "$game" --frames 1 --data-dir "$data")
bare_offscreen=$(median_ms "$bare" --offscreen)
game_offscreen=$(median_ms "$game" --offscreen --frames 1 --data-dir "$data")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "window (Xvfb): game $game_window ms, bare $bare_window ms: $(ratio "$game_window" "$bare_window")x (median of $runs)"
echo "offscreen: game $game_offscreen ms, bare $bare_offscreen ms: $(ratio "$game_offscreen" "$bare_offscreen")x (median of $runs)"
