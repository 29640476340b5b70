#!/usr/bin/env bash
# An installed game runs from its prefix and reads the installed data, not the source folder's:
# a level broken in the installed copy only must stop the installed game, naming the file.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/dicetower" && test -x "$prefix/bin/dicetower-tools"
test -f "$prefix/share/dicetower/Resources/_Configuration/Levels.json"
for program in dicetower dicetower-tools; do
  file "$prefix/bin/$program" | grep -q ", stripped" || { echo "$program is installed unstripped" >&2; exit 1; }
done
test -s "$prefix/share/icons/hicolor/64x64/apps/dicetower.png"

"$prefix/bin/dicetower" --headless --frames 3 --data-dir "$data" >/dev/null 2>&1

sed -i 's/"towerHeight": [0-9]*/"towerHeight": 0/' "$prefix/share/dicetower/Resources/Levels/Level_01.json"
if "$prefix/bin/dicetower" --headless --frames 3 --data-dir "$data" 2>"$data/err" >/dev/null; then
  echo "the installed game did not read its own (broken) level" >&2
  exit 1
fi
grep -q "Level_01.json" "$data/err" || { cat "$data/err" >&2; exit 1; }
echo "installed game reads its own data"
