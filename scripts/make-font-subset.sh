#!/usr/bin/env bash
# Makes assets/fonts/DejaVuSans-Bold.ttf, the game's text face, from Debian's DejaVu Sans Bold
# (fonts-dejavu-core) cut down to Latin-1 and Latin Extended-A (every letter of the shipped
# languages and of most European ones), the typographic marks below and every character of the
# string tables (assets/Resources/Texts), and writes assets/fonts/charset.txt: the characters
# the glyph atlas bakes, one code point or range a line: printable ASCII and every character of
# the string tables (every glyph in the page costs bytes). `level validate` refuses a text with
# a character outside it, so run this again after a text with a new character, and commit the
# font, the set and the licence beside them. The game ships the font so that it never depends on a system font,
# natively or on the web. Needs pyftsubset and Debian's python3 with its fonttools (package
# fonttools). The name table keeps the copyright notice and the font's names (IDs 0-6); the
# licence's text ships beside the font rather than inside it twice (it was half the file).
set -euo pipefail
cd "$(dirname "$0")/.."
source=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v pyftsubset >/dev/null || { echo "make-font-subset: install Debian's fonttools" >&2; exit 1; }
[ -f "$source" ] || { echo "make-font-subset: no $source (fonts-dejavu-core)" >&2; exit 1; }
mkdir -p assets/fonts
out_font_set=$(mktemp)
trap 'rm -f "$out_font_set"' EXIT
# The marks: the times sign, dashes, quotes (‘’‚“”„‹›), the bullet, the ellipsis, the narrow
# no-break space of French numbers and the minus sign. The font adds Latin-1 and Latin
# Extended-A to what the atlas bakes.
marks="00A0 00D7 2013-2014 2018-201E 2022 2026 2039-203A 202F 2212"
font_ranges="0020-007E 00A0-017F $marks"
# The atlas: printable ASCII, the minus sign of a loss on the win card (the one character the
# code writes itself) and, below, the tables' own characters.
atlas_ranges="0020-007E 2212"
/usr/bin/python3 - "$source" assets/Resources/Texts "$atlas_ranges" assets/fonts/charset.txt \
  "$font_ranges" "$out_font_set" <<'PY'
import json, pathlib, sys
from fontTools.ttLib import TTFont
source, texts, atlas_ranges, atlas_out, font_ranges, font_out = sys.argv[1:]
have = TTFont(source).getBestCmap()
used = set()
for file in sorted(pathlib.Path(texts).glob("*.json")):
    table = json.loads(file.read_text(encoding="utf-8"))
    # The language's own name is drawn too (the settings panel's language row).
    for text in [table.get("name", "")] + list(table.get("texts", {}).values()):
        used.update(ord(c) for c in text if c != "\n")
lacking = sorted(c for c in used if c not in have)
if lacking:
    print("make-font-subset: DejaVu Sans Bold has no " +
          " ".join("U+%04X" % c for c in lacking), file=sys.stderr)
def ranges_of(text):
    out = set()
    for r in text.split():
        lo, _, hi = r.partition("-")
        out.update(range(int(lo, 16), int(hi or lo, 16) + 1))
    return out
def lines_of(points):
    kept, lines, start = sorted(c for c in points if c in have), [], None
    for i, c in enumerate(kept):
        start = c if start is None else start
        if i + 1 == len(kept) or kept[i + 1] != c + 1:
            lines.append("%04X" % start if start == c else "%04X-%04X" % (start, c))
            start = None
    return lines
with open(atlas_out, "w") as f:
    f.write("# The characters the game's glyph atlas bakes (scripts/make-font-subset.sh writes\n"
            "# this file): printable ASCII and every character of the string tables.\n"
            "# `level validate` refuses a text with a character outside them.\n")
    f.write("\n".join(lines_of(ranges_of(atlas_ranges) | used)) + "\n")
with open(font_out, "w") as f:
    f.write(",".join("U+" + l for l in lines_of(ranges_of(font_ranges) | used)) + "\n")
PY
pyftsubset "$source" --output-file=assets/fonts/DejaVuSans-Bold.ttf \
  --unicodes="$(cat "$out_font_set")" \
  --layout-features='kern' --no-hinting --desubroutinize --name-IDs='0,1,2,3,4,5,6' \
  --notdef-outline --drop-tables+=DSIG
grep -v "^Format:" /usr/share/doc/fonts-dejavu-core/copyright >assets/fonts/DejaVu-LICENSE.txt ||
  echo "make-font-subset: copy DejaVu's licence next to the font by hand" >&2
echo "assets/fonts/DejaVuSans-Bold.ttf: $(stat -c %s assets/fonts/DejaVuSans-Bold.ttf) bytes," \
  "$(grep -v '^#' assets/fonts/charset.txt | wc -l) lines in assets/fonts/charset.txt"
