#!/usr/bin/env bash
# Checks that every include points one way: app → game → engine, and inside each layer only
# down. Each layer's folders have an order, lowest first, and a folder may include only itself
# and the folders before it:
#   engine: math platform scene time tween physics render anim audio backends ui input
#   game:   core model sound level physics tower_view dice rules gui services
#   app:    recipes scene autoplay host tools web
# Prints each wrong-way include and exits 1 when there is one.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: the source tree, by default this repository)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
[[ -d $root ]] || { echo "check-layers: no folder $root" >&2; exit 2; }
found=0

# Every include of the sources under ROOT/FOLDER, one "file:line:target" per line.
includes() {
    local dir="$root/$1"
    [[ -d $dir ]] || return 0
    grep -rnE --include='*.h' --include='*.hpp' --include='*.inl' --include='*.cpp' \
        --include='*.cc' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$dir" |
        sed -E 's|^([^:]*):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*).*|\1:\2:\3|' ||
        true
}

# forbid FOLDER PATTERN EXCEPT WHY: an include under FOLDER whose target matches the extended
# regular expression PATTERN, and not EXCEPT (empty: no exception), is reported with WHY.
forbid() {
    local folder=$1 pattern=$2 except=$3 why=$4 hits
    hits=$(includes "$folder" |
        awk -F: -v p="$pattern" -v e="$except" -v r="$root/" '$3 ~ p && (e == "" || $3 !~ e) {
            if (index($1, r) == 1) $1 = substr($1, length(r) + 1)
            print $1 ":" $2 " includes " $3 }')
    if [[ -n $hits ]]; then
        found=1
        while IFS= read -r hit; do echo "check-layers: $hit ($why)"; done <<<"$hits"
    fi
}

root=${root%/}
forbid engine '^(game|app)/' '' 'the engine knows nothing of the game'
forbid game '^app/' '' 'the game knows nothing of the executables'
forbid engine/math '^engine/' '^engine/math/' 'math is the bottom of the engine'
forbid game/core '^game/' '^game/core/' 'core is the lowest game folder'

# order LAYER FOLDER...: the layer's folders, lowest first; each may include only the folders
# before it (and itself).
order() {
    local layer=$1 i above hits
    shift
    local folders=("$@")
    for ((i = 0; i < ${#folders[@]}; i++)); do
        above=$(IFS='|'; echo "${folders[*]:i+1}")
        [[ -n $above ]] || continue
        hits=$(includes "$layer/${folders[i]}" |
            awk -F: -v p="^$layer/($above)/" -v r="$root/" '$3 ~ p {
                if (index($1, r) == 1) $1 = substr($1, length(r) + 1)
                print $1 ":" $2 " includes " $3 }')
        if [[ -n $hits ]]; then
            found=1
            while IFS= read -r hit; do
                echo "check-layers: $hit ($layer/${folders[i]} sits below $above)"
            done <<<"$hits"
        fi
    done
}

order engine math platform scene time tween physics render anim audio backends ui input
order game core model sound level physics tower_view dice rules gui services
order app recipes scene autoplay host tools web
for layer in engine game app; do
    forbid "$layer" '(^|/)\.\./' '' 'includes name files from the source root'
done

if ((found)); then
    echo "check-layers: includes point the wrong way (see above)" >&2
    exit 1
fi
echo "check-layers: every include points one way"
