// The game's templates — the tower, the block and the chest — as recipes whose designer
// values come from <assets>/Resources/Templates/<name>.json. Registered once per process at
// start-up (again after the assets root changes); a malformed file throws engine::AssetError.
#pragma once

namespace app {

void RegisterGameTemplates();

// Physics layers of the tower's bodies, as the templates set them (tap ray casts use them).
int BlockLayer();
int TreasureLayer();
// Height of the ground the bottom floor's blocks rest on (world units).
float GroundHeight();

}  // namespace app
