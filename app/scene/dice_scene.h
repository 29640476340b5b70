// The dice presentation of the game's scene, what an editor's scene file would hold for it:
// the dice camera over the top band of the display, the dice box with its recorded throws, the
// tray with its slots and frame, the dice, and the components that run them. Designer values
// come from Resources/Templates/DiceTray.json and the recorded throws it names; a file that
// cannot serve every level (too few dice, a missing tray size) stops the game at start-up.
#pragma once

#include <filesystem>

#include "engine/scene/scene.h"
#include "game/core/level_so.h"
#include "game/dice/dice_throws_file.h"
#include "app/recipes/dice_tray_values.h"
#include "game/dice/dice_tray_viewport.h"

namespace app {

// The most dice any one throw of `level` shows.
int ThrowSize(const game::LevelSO& level);

// The tray's values and the recorded throws it names, checked against every level (enough
// dice, a tray size per dice count, die faces for double coding). Throws engine::AssetError.
struct DicePresentationFiles {
    DiceTrayValues tray;
    game::DiceThrowsFile throws;
};
DicePresentationFiles ReadDicePresentation();

// Adds the dice presentation to `scene`; the main camera must exist (it stops drawing the
// dice layer).
void AddDicePresentation(engine::Scene& scene);

}  // namespace app
