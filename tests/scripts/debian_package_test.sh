#!/usr/bin/env bash
# The Debian package from a build folder: cpack makes it; dpkg installs it into a scratch root
# with a database of its own (dependencies are not checked: the scratch root holds no
# libraries, the machine's are used); the installed game runs headless on a data folder in the
# scratch area and plays the data it was installed with; dpkg removes it and leaves no file.
# Its desktop entry, its AppStream entry and, where installed, lintian find no error.
#   tests/scripts/debian_package_test.sh BUILD
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "debian package: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/dicetower_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no dicetower_*.deb"
deb=${debs[0]}
fields=$(dpkg-deb -f "$deb" Package Version Maintainer Depends Description)
for field in Package Version Maintainer Depends Description; do
  grep -q "^$field: ." <<<"$fields" || fail "the control file has no $field"
done
grep -q "^Depends:.*libsdl2" <<<"$fields" || fail "the dependencies miss SDL2: $fields"

root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg=(dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --force-script-chrootless)
"${dpkg[@]}" -i "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -i failed"; }

usr=$root/usr
for program in games/dicetower bin/dicetower-tools; do
  file "$usr/$program" | grep -q ", stripped" || fail "$program is not stripped"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$usr/share/icons/hicolor/${size}x$size/apps/dicetower.png" ] || fail "no $size px icon"
done
[ -s "$usr/share/icons/hicolor/scalable/apps/dicetower.svg" ] || fail "no scalable icon"
for file in man/man6/dicetower.6.gz man/man1/dicetower-tools.1.gz doc/dicetower/copyright \
            doc/dicetower/LICENSE doc/dicetower/THIRD-PARTY-NOTICES.md doc/dicetower/changelog.gz; do
  [ -s "$usr/share/$file" ] || fail "no share/$file"
done
desktop=("$usr"/share/applications/*.desktop)
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "${desktop[0]}" || fail "the desktop entry is refused"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "${metainfo[0]}" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log" >&2; fail "the AppStream entry is refused"; }
fi

# The installed game plays, and plays its installed data: a level broken there stops it.
data=$scratch/data
mkdir "$data"
"$usr/games/dicetower" --headless --frames 30 --data-dir "$data" >"$scratch/run.log" 2>&1 ||
  { cat "$scratch/run.log" >&2; fail "the installed game did not run"; }
[ -n "$(ls -A "$data")" ] || fail "the installed game saved nothing in its data folder"
cp "$usr/share/dicetower/Resources/Levels/Level_01.json" "$scratch/level.json"
sed -i 's/"towerHeight": [0-9]*/"towerHeight": 0/' "$usr/share/dicetower/Resources/Levels/Level_01.json"
if "$usr/games/dicetower" --headless --frames 3 --data-dir "$data" >"$scratch/run.log" 2>&1; then
  fail "the installed game did not read its own data"
fi
grep -q "Level_01.json" "$scratch/run.log" || { cat "$scratch/run.log" >&2; fail "no word of the level"; }
cp "$scratch/level.json" "$usr/share/dicetower/Resources/Levels/Level_01.json"

"${dpkg[@]}" -r dicetower >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -r failed"; }
left=$(cd "$root" && find . -path ./var -prune -o -print | grep -v '^\.$' || true)
[ -z "$left" ] || fail "left behind after removal: $(head -5 <<<"$left")"

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian found errors"; }
  grep '^[EW]:' "$scratch/lintian.log" || true
fi
echo "debian package $(basename "$deb") builds, installs, runs and removes cleanly"
