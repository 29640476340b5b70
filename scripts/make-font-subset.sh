#!/usr/bin/env bash
# Makes assets/fonts/DejaVuSans-Bold.ttf, the game's text face, from Debian's DejaVu Sans Bold
# (fonts-dejavu-core) cut down to the characters the game can show: Latin-1 and Latin
# Extended-A (every letter of the shipped languages and of most European ones), the
# typographic marks below, and every character of the string tables (assets/Resources/Texts).
# It writes the set it kept to assets/fonts/charset.txt, one code point or range a line: the
# glyph atlas bakes exactly those, and `level validate` refuses a text with a character outside
# them. The game ships the font so that it never depends on a system font, natively or on the
# web. Needs pyftsubset and Debian's python3 with its fonttools (package fonttools). Run again
# after a new text with a new character, and commit the font, the set and the licence beside it. The name table keeps the copyright
# notice and the font's names (IDs 0-6); the licence's text ships beside the font rather than
# inside it twice (it was half the file).
set -euo pipefail
cd "$(dirname "$0")/.."
source=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v pyftsubset >/dev/null || { echo "make-font-subset: install Debian's fonttools" >&2; exit 1; }
[ -f "$source" ] || { echo "make-font-subset: no $source (fonts-dejavu-core)" >&2; exit 1; }
mkdir -p assets/fonts
# Printable ASCII, Latin-1's and Latin Extended-A's characters, dashes, quotes (‘’‚“”„‹›),
# the bullet, the ellipsis, the narrow no-break space of French numbers and the minus sign.
ranges="0020-007E 00A0-017F 2013-2014 2018-201E 2022 2026 2039-203A 202F 2212"
/usr/bin/python3 - "$source" "$ranges" assets/Resources/Texts assets/fonts/charset.txt <<'PY'
import json, pathlib, sys
from fontTools.ttLib import TTFont
source, ranges, texts, out = sys.argv[1:]
wanted = set()
for r in ranges.split():
    lo, _, hi = r.partition("-")
    wanted.update(range(int(lo, 16), int(hi or lo, 16) + 1))
for file in sorted(pathlib.Path(texts).glob("*.json")):
    for text in json.loads(file.read_text(encoding="utf-8")).get("texts", {}).values():
        wanted.update(ord(c) for c in text if c != "\n")
have = TTFont(source).getBestCmap()
lacking = sorted(c for c in wanted if c not in have)
if lacking:
    print("make-font-subset: DejaVu Sans Bold has no " +
          " ".join("U+%04X" % c for c in lacking), file=sys.stderr)
kept = sorted(c for c in wanted if c in have)
lines, start = [], None
for i, c in enumerate(kept):
    if start is None:
        start = c
    if i + 1 == len(kept) or kept[i + 1] != c + 1:
        lines.append("%04X" % start if start == c else "%04X-%04X" % (start, c))
        start = None
with open(out, "w") as f:
    f.write("# The characters of the game's font (scripts/make-font-subset.sh writes this file):\n"
            "# the glyph atlas bakes these, and `level validate` refuses a text outside them.\n")
    f.write("\n".join(lines) + "\n")
PY
pyftsubset "$source" --output-file=assets/fonts/DejaVuSans-Bold.ttf \
  --unicodes="$(grep -v '^#' assets/fonts/charset.txt | sed 's/^/U+/' | paste -sd, -)" \
  --layout-features='kern' --no-hinting --desubroutinize --name-IDs='0,1,2,3,4,5,6' \
  --notdef-outline --drop-tables+=DSIG
grep -v "^Format:" /usr/share/doc/fonts-dejavu-core/copyright >assets/fonts/DejaVu-LICENSE.txt ||
  echo "make-font-subset: copy DejaVu's licence next to the font by hand" >&2
echo "assets/fonts/DejaVuSans-Bold.ttf: $(stat -c %s assets/fonts/DejaVuSans-Bold.ttf) bytes," \
  "$(grep -v '^#' assets/fonts/charset.txt | wc -l) ranges in assets/fonts/charset.txt"
