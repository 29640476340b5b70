#!/usr/bin/env bash
# The web page's transfer size: every file a phone downloads from build-web/ (page, code,
# assets, manifest, icons), each gzipped at level 9 as the server sends it (PNGs as they are),
# and the total against the budget. Exits 1 over budget.
#   scripts/web-size.sh [FOLDER] [BUDGET_BYTES]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-web}
budget=${2:-1000000}  # 1 MB
files=(index.html game.js game.wasm game.data manifest.webmanifest icon-192.png icon-512.png)
total=0
printf '%-22s %10s %10s\n' file bytes gzip
for f in "${files[@]}"; do
  path=$folder/$f
  [ -f "$path" ] || { echo "web-size: $path is missing; run scripts/build-web.sh" >&2; exit 1; }
  raw=$(stat -c %s "$path")
  case $f in
    *.png) sent=$raw ;;  # already compressed; the server sends it as is
    *) sent=$(gzip -9c "$path" | wc -c) ;;
  esac
  total=$((total + sent))
  printf '%-22s %10d %10d\n' "$f" "$raw" "$sent"
done
printf 'web page transfer: %d bytes (%d KB gzip) of a budget of %d bytes\n' "$total" $(((total + 500) / 1000)) "$budget"
if [ "$total" -gt "$budget" ]; then
  echo "web-size: over budget" >&2
  exit 1
fi
