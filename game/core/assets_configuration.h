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

// One colour set of the look tables.
inline constexpr auto kBlockColorSOFields = std::tuple{
    engine::Field{"BaseColor", &BlockColorSO::BaseColor, "lit body colour"},
    engine::Field{"ShadowColor", &BlockColorSO::ShadowColor, "shaded body colour"},
    engine::Field{"SpriteColor", &BlockColorSO::SpriteColor, "tint of the shape symbols"},
};

// A block's material template: {"shader": "TwoTone", "_BaseColor": ..., "_SColor": ...}; an
// absent shader is TwoTone, an absent colour white.
struct BlockMaterial {
    using Value = engine::Material;
    void Read(const engine::Json& v, engine::Material& out, const engine::FieldPlace& at,
              const std::string& key) const;
    void Check(const engine::Material&, const engine::FieldPlace&, const std::string&) const {}
    engine::Json Write(const engine::Material& material) const;
    bool Equal(const engine::Material& a, const engine::Material& b) const;
};

// The name of a sprite the atlas holds.
struct SpriteName {
    using Value = std::string;
    void Read(const engine::Json& v, std::string& out, const engine::FieldPlace& at,
              const std::string& key) const {
        engine::Text{}.Read(v, out, at, key);
    }
    void Check(const std::string& name, const engine::FieldPlace& at, const std::string& key) const;
    engine::Json Write(const std::string& name) const { return engine::Text{}.Write(name); }
    engine::Json Schema() const { return {{"type", "string"}}; }
};

class AssetsConfiguration : public ConfigurationKind<AssetsConfiguration> {
  public:
    std::string TowerPrefab;                  // template with a Tower component, one copy per level
    std::string BlockPrefab;                  // template with a Block component, one copy per block
    std::vector<BlockColorSO> NormalBlockSO;  // by BlockColor
    std::vector<BlockColorSO> GrayedBlockSO;  // by BlockColor
    std::vector<engine::Material> AllBlockMaterialData;  // by BlockColor; each block copies it
    std::vector<glm::vec4> AllBlockColorData;            // die-face tint, by BlockColor
    std::vector<std::string> AllBlockShapeData;          // sprite names, by BlockShape

    using C = AssetsConfiguration;
    using ColorSets = engine::List<engine::Nested<BlockColorSO, kBlockColorSOFields>>;
    static constexpr auto fields = std::tuple{
        engine::Field{"TowerPrefab", &C::TowerPrefab, "the tower template, one copy per level"},
        engine::Field{"BlockPrefab", &C::BlockPrefab, "the block template, one copy per block"},
        engine::Field{"NormalBlockSO", &C::NormalBlockSO, ColorSets{},
                      "a block's normal look, by colour (Color_1 first)"},
        engine::Field{"GrayedBlockSO", &C::GrayedBlockSO, ColorSets{},
                      "a block's greyed look, by colour"},
        engine::Field{"AllBlockMaterialData", &C::AllBlockMaterialData,
                      engine::List<BlockMaterial>{},
                      "a block's material, by colour; each block gets its own copy"},
        engine::Field{
            "AllBlockColorData", &C::AllBlockColorData,
            "the tint of a colour on a die face, by colour; entry 6 for colour-less faces"},
        engine::Field{"AllBlockShapeData", &C::AllBlockShapeData, engine::List<SpriteName>{},
                      "the sprite of each shape on blocks and dice; entry 6 for shape-less faces"},
    };

    static constexpr const char* kAssetName = "Assets";
    // Throws engine::AssetError (naming this asset and the short table) when a look table
    // has fewer entries than the colours or shapes `level` deals.
    void CheckCovers(const LevelSO& level) const;
};

}  // namespace game
