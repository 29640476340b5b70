#include "game/core/assets_configuration.h"

namespace game {

AssetsConfiguration AssetsConfiguration::Load(const engine::JsonAsset& a) {
    AssetsConfiguration c;
    a.Read("TowerPrefab", c.TowerPrefab);
    a.Read("BlockPrefab", c.BlockPrefab);
    return c;
}

}  // namespace game
