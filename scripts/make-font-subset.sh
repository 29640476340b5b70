#!/usr/bin/env bash
# Makes assets/fonts/DejaVuSans-Bold.ttf, the game's text face, from Debian's DejaVu Sans Bold
# (fonts-dejavu-core) cut down to the characters the game can show: printable ASCII, the times sign
# and a few typographic marks. The game ships it so that it never depends on a system font,
# natively or on the web. Needs pyftsubset (Debian's fonttools). Run again after widening the
# character set, and commit the result with its licence beside it. The name table keeps the
# copyright notice and the font's names (IDs 0-6); the licence's text ships beside the font
# rather than inside it twice (it was half the file).
set -euo pipefail
cd "$(dirname "$0")/.."
source=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v pyftsubset >/dev/null || { echo "make-font-subset: install Debian's fonttools" >&2; exit 1; }
[ -f "$source" ] || { echo "make-font-subset: no $source (fonts-dejavu-core)" >&2; exit 1; }
mkdir -p assets/fonts
pyftsubset "$source" --output-file=assets/fonts/DejaVuSans-Bold.ttf \
  --unicodes="U+0020-007E,U+00A0,U+00D7,U+2013-2014,U+2018-201D,U+2022,U+2026,U+2212" \
  --layout-features='kern' --no-hinting --desubroutinize --name-IDs='0,1,2,3,4,5,6' \
  --notdef-outline --drop-tables+=DSIG
grep -v "^Format:" /usr/share/doc/fonts-dejavu-core/copyright >assets/fonts/DejaVu-LICENSE.txt ||
  echo "make-font-subset: copy DejaVu's licence next to the font by hand" >&2
echo "assets/fonts/DejaVuSans-Bold.ttf: $(stat -c %s assets/fonts/DejaVuSans-Bold.ttf) bytes"
