#!/usr/bin/env bash
# The web page's transfer size: every file a phone downloads from build-web/ (page, code,
# assets, manifest, service worker, icons) as the server sends it, the build's precompressed .br copy to a
# browser that takes brotli and its .gz copy to one that takes only gzip (PNGs as they are),
# against a budget for each. Exits 1 when a copy is missing or stale, or over either budget.
#   scripts/web-size.sh [FOLDER] [BROTLI_BUDGET_BYTES] [GZIP_BUDGET_BYTES]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-web}
# The budgets: 380 KiB with gzip only, and 300 KiB with brotli.
brotli_budget=${2:-307200}
gzip_budget=${3:-389120}
files=(index.html game.js game.wasm game.data manifest.webmanifest sw.js icon-192.png icon-512.png
       icon-maskable-192.png)
br_total=0
gz_total=0
printf '%-22s %10s %10s %10s\n' file bytes brotli gzip
for f in "${files[@]}"; do
  path=$folder/$f
  [ -f "$path" ] || { echo "web-size: $path is missing; run scripts/build-web.sh" >&2; exit 1; }
  raw=$(stat -c %s "$path")
  case $f in
    *.png) br=$raw gz=$raw ;;  # already compressed; the server sends it as is
    *)
      for copy in "$path.br" "$path.gz"; do
        [ -f "$copy" ] && [ ! "$copy" -ot "$path" ] ||
          { echo "web-size: $copy is missing or older than $f; run scripts/build-web.sh" >&2; exit 1; }
      done
      br=$(stat -c %s "$path.br")
      gz=$(stat -c %s "$path.gz")
      ;;
  esac
  br_total=$((br_total + br))
  gz_total=$((gz_total + gz))
  printf '%-22s %10d %10d %10d\n' "$f" "$raw" "$br" "$gz"
done
over=0
report() {  # NAME TOTAL BUDGET
  printf 'web page transfer with %-6s %7d bytes (%d KiB) of a budget of %d bytes (%d KiB)\n' \
    "$1:" "$2" $((($2 + 512) / 1024)) "$3" $(($3 / 1024))
  if [ "$2" -gt "$3" ]; then
    echo "web-size: over the $1 budget" >&2
    over=1
  fi
}
report brotli "$br_total" "$brotli_budget"
report gzip "$gz_total" "$gzip_budget"
exit "$over"
