#!/usr/bin/env bash
# Turns the one icon source, packaging/icon.svg, into every size the page and the desktop use:
#   OUT/hicolor/<N>x<N>/apps/dicetower.png (16 to 512) and OUT/hicolor/scalable/apps/dicetower.svg,
#   OUT/icon-192.png, OUT/icon-512.png (the page's) and OUT/icon-maskable-192.png: the same drawing
#   on a full square with the art inside the mask's safe circle (a phone cuts its own shape).
# Needs rsvg-convert (librsvg2-bin, from scripts/install-deps.sh).
#   scripts/make-icons.sh OUT
set -euo pipefail
out=${1:?usage: scripts/make-icons.sh OUT}
source=$(cd "$(dirname "$0")/.." && pwd)/packaging/icon.svg
command -v rsvg-convert >/dev/null || { echo "make-icons: rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }
mkdir -p "$out/hicolor/scalable/apps"
cp "$source" "$out/hicolor/scalable/apps/dicetower.svg"
for n in 16 24 32 48 64 128 256 512; do
  mkdir -p "$out/hicolor/${n}x${n}/apps"
  rsvg-convert -w "$n" -h "$n" "$source" -o "$out/hicolor/${n}x${n}/apps/dicetower.png"
done
cp "$out/hicolor/512x512/apps/dicetower.png" "$out/icon-512.png"
rsvg-convert -w 192 -h 192 "$source" -o "$out/icon-192.png"
# The maskable form: square corners, the art at 85 % about the middle.
sed -e 's/rx="112"/rx="0"/' \
    -e 's|<g id="art" |<g id="art" transform="translate(256 256) scale(0.85) translate(-275 -270)" |' \
    "$source" | rsvg-convert -w 192 -h 192 -o "$out/icon-maskable-192.png"
