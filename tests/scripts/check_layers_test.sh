#!/usr/bin/env bash
# Proves scripts/check-layers.sh catches each wrong-way include and lets the right-way ones
# through: every case builds a small source tree with one include and runs the check on it.
# Usage: tests/scripts/check_layers_test.sh PATH/TO/check-layers.sh
set -euo pipefail
check=${1:?usage: check_layers_test.sh PATH/TO/check-layers.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect RESULT FILE LINE: a tree holding only FILE (whose text is LINE) must pass or fail.
expect() {
    local result=$1 file=$2 line=$3 tree out status=0
    tree=$(mktemp -d "$work/tree.XXXX")
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "// fixture" "$line" >"$tree/$file"
    out=$(bash "$check" "$tree" 2>&1) || status=$?
    if [[ $result == fail ]]; then
        if ((status != 1)); then
            echo "FAIL: $file with '$line' was let through (status $status)"
            failures=$((failures + 1))
        elif [[ $out != *"$file:2 includes"* ]]; then
            echo "FAIL: $file with '$line' was refused without naming the file and line: $out"
            failures=$((failures + 1))
        fi
    elif ((status != 0)); then
        echo "FAIL: $file with '$line' was refused (status $status): $out"
        failures=$((failures + 1))
    fi
}

# Wrong way.
expect fail engine/scene/scene.cpp '#include "game/core/messenger.h"'
expect fail engine/time/runtime.h '#include "app/host/game_main.h"'
expect fail engine/render/renderer.h '#include "engine/ui/ui_draw_list.h"'
expect fail engine/render/sub/deep.cpp '#include "engine/ui/canvas.h"'
expect fail engine/physics/physics_world.h '#include "engine/render/camera.h"'
expect fail engine/physics/ray.h '#  include <engine/render/ray.h>'
expect fail engine/math/ray.h '#include "engine/scene/transform.h"'
expect fail game/core/levels_configuration.h '#include "game/level/level_so.h"'
expect fail game/core/message.h '#include "game/physics/fall_data.h"'
expect fail game/core/x.cpp '#include "game/corex/y.h"'
expect fail game/rules/gameplay_manager.cpp '#include "app/recipes/game_templates.h"'
expect fail app/scene/game_scene.cpp '#include "../../engine/ui/canvas.h"'
expect fail engine/physics/collider.cpp '#include "../render/mesh.h"'
expect fail engine/backends/web/safe_area_insets.h '#include "engine/ui/safe_area.h"'
expect fail game/level/block.cpp '#include "game/tower_view/block_visuals.h"'
expect fail game/level/tower.cpp '#include "game/rules/gameplay_dice.h"'
expect fail game/level/level_manager.cpp '#include "game/rules/gameplay_manager.h"'
expect fail game/physics/treasure.cpp '#include "game/tower_view/tower_animator.h"'
expect fail game/rules/gameplay_manager.cpp '#include "game/gui/gui_manager.h"'
expect fail game/gui/gameplay_screen.cpp '#include "game/services/ads_manager.h"'
expect fail game/sound/game_sounds.h '#include "game/level/block.h"'
expect fail engine/audio/wav_file.cpp '#include "engine/backends/sdl/sdl_audio.h"'
expect fail engine/platform/system/world.h '#include "engine/audio/audio.h"'
expect fail engine/scene/scene.cpp '#include "engine/time/runtime.h"'
expect fail game/model/board.h '#include "game/level/tower.h"'
expect fail app/recipes/tower_template.cpp '#include "app/scene/dice_scene.h"'
expect fail app/scene/game_scene.cpp '#include "app/host/app_info.h"'
expect fail app/autoplay/autoplayer.cpp '#include "app/tools/simulate.h"'

# Right way.
expect pass engine/ui/canvas.cpp '#include "engine/render/camera.h"'
expect pass engine/ui/ui_draw_list.h '#include "engine/render/ui_draw_list.h"'
expect pass engine/render/camera.h '#include "engine/math/ray.h"'
expect pass engine/physics/physics_world.h '#include "engine/math/ray.h"'
expect pass engine/math/ray.h '#include <glm/vec3.hpp>'
expect pass game/core/levels_configuration.h '#include "game/core/level_so.h"'
expect pass game/core/assets_configuration.h '#include "engine/render/material.h"'
expect pass game/level/tower.h '#include "game/core/level_so.h"'
expect pass app/scene/game_scene.cpp '#include "game/rules/level_manager.h"'
expect pass game/tower_view/tower_animator.cpp '#include "game/physics/treasure.h"'
expect pass game/gui/tutorial_hand.cpp '#include "game/rules/gameplay_dice.h"'
expect pass game/level/block.cpp '#include "game/sound/sounds.h"'
expect pass engine/backends/sdl/sdl_audio.h '#include "engine/audio/mixer_backend.h"'
expect pass engine/backends/web/web_storage.cpp '#include "engine/platform/system/log.h"'
expect pass engine/input/input_system.cpp '#include "engine/ui/button.h"'
expect pass game/level/tower.h '#include "game/model/board.h"'
expect pass app/scene/game_scene.cpp '#include "app/recipes/game_templates.h"'
expect pass app/tools/simulate.cpp '#include "app/autoplay/autoplayer.h"'
expect fail game/level/tower.cpp '#include "game/physics/treasure.h"'
expect pass engine/render/renderer.cpp '// the UI (engine/ui/...) fills the list'
expect pass game/core/message.h '// payload: Ref<Block> (game/level/block.h)'

# A missing tree is an error, not a pass.
if bash "$check" "$work/none" >/dev/null 2>&1; then
    echo "FAIL: a missing source tree passed"
    failures=$((failures + 1))
fi

if ((failures)); then
    echo "$failures case(s) failed"
    exit 1
fi
echo "check-layers: every case behaves"
