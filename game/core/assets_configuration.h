// AssetsConfiguration: the templates and look tables the tower is built from (Assets.json).
// Templates are named (engine::Templates); the look tables (block colour sets, materials,
// die-face tints and shape pictures, indexed by BlockColor / BlockShape) join as they are built.
#pragma once

#include <string>

#include "game/core/configuration.h"

namespace game {

class AssetsConfiguration : public ConfigurationKind<AssetsConfiguration> {
  public:
    std::string TowerPrefab;  // template with a Tower component, one copy per level
    std::string BlockPrefab;  // template with a Block component, one copy per block

    static constexpr const char* kAssetName = "Assets";
    static AssetsConfiguration Load(const engine::JsonAsset& asset);
};

}  // namespace game
