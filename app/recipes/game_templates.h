// The game's templates — the tower, the block, the chest and the four screens — as recipes
// whose designer values come from <assets>/Resources/Templates/<name>.json, and whose physics
// layers and ground come from game::PhysicsLayersConfiguration. Registered once per process
// at start-up (again after the assets root changes); a malformed file throws
// engine::AssetError naming the file and the field.
#pragma once

namespace app {

void RegisterGameTemplates();

}  // namespace app
