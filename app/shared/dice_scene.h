// The dice presentation of the game's scene, what an editor's scene file would hold for it:
// the dice camera over the top band of the display, the dice box with its recorded throws, the
// tray with its slots and frame, the dice, and the components that run them. Designer values
// come from Resources/Templates/DiceTray.json and the recorded throws it names; a file that
// cannot serve every level (too few dice, a missing tray size) stops the game at start-up.
#pragma once

#include <filesystem>

#include "engine/scene/scene.h"
#include "game/core/level_so.h"

namespace app {

// The most dice any one throw of `level` shows.
int ThrowSize(const game::LevelSO& level);

// Adds the dice presentation to `scene`; the main camera must exist (it stops drawing the
// dice layer).
void AddDicePresentation(engine::Scene& scene);

// The top band kept for the dice tray, for the tower framing: its height per safe-area width
// and its largest share of the safe height.
struct DiceBand {
    float heightPerWidth = 0.42f;
    float maxHeightFraction = 0.3f;
};
DiceBand ReadDiceBand();

std::filesystem::path DiceTrayFile();

}  // namespace app
