// AssetsConfiguration: the templates and look tables the tower is built from (Assets.json).
// Templates are named (engine::Templates). The look lists are indexed by the value of
// BlockColor or BlockShape and need an entry for every value a level can deal; entry 6 of the
// die-face lists serves the colour-only and shape-only faces.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "game/core/block_color_so.h"
#include "game/core/configuration.h"
#include "game/core/level_so.h"

namespace game {

class AssetsConfiguration : public ConfigurationKind<AssetsConfiguration> {
  public:
    std::string TowerPrefab;                  // template with a Tower component, one copy per level
    std::string BlockPrefab;                  // template with a Block component, one copy per block
    std::vector<BlockColorSO> NormalBlockSO;  // by BlockColor
    std::vector<BlockColorSO> GrayedBlockSO;  // by BlockColor
    std::vector<engine::Material> AllBlockMaterialData;  // by BlockColor; each block copies it
    std::vector<glm::vec4> AllBlockColorData;            // die-face tint, by BlockColor
    std::vector<std::string> AllBlockShapeData;          // sprite names, by BlockShape

    static constexpr const char* kAssetName = "Assets";
    static AssetsConfiguration Load(const engine::JsonAsset& asset);
    // Throws engine::AssetError (naming this asset and the short table) when a look table
    // has fewer entries than the colours or shapes `level` deals.
    void CheckCovers(const LevelSO& level) const;
};

}  // namespace game
