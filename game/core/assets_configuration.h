// AssetsConfiguration: the templates, the block palette and the shape pictures the tower is
// built from (Assets.json). Templates are named (engine::Templates). Each block colour is
// defined once in the palette; the per-colour tables the blocks, the greying and the dice draw
// with are made from it at load. The tables are indexed by the value of BlockColor or
// BlockShape and need an entry for every value a level can deal; entry 6 of the die-face lists
// serves the colour-only and shape-only faces.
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

const engine::EnumNames<engine::ShaderKind>& ShaderKindNames();

// One colour of the block palette, defined once: its name, its normal look (which the block's
// material and the dice's tint follow too), its material's shader and its greyed look.
struct PaletteColour {
    std::string name;
    glm::vec4 BaseColor{1.0f};
    glm::vec4 ShadowColor{1.0f};
    glm::vec4 SpriteColor{1.0f};
    engine::ShaderKind shader = engine::ShaderKind::TwoTone;
    BlockColorSO Grayed;

    static constexpr auto fields = std::tuple{
        engine::Field{"name", &PaletteColour::name, engine::Text{"must name the colour"},
                      engine::Presence::Required,
                      "the colour's name, by which BlockColors uses it"},
        engine::Field{"BaseColor", &PaletteColour::BaseColor,
                      "lit body colour; also the dice's tint for it"},
        engine::Field{"ShadowColor", &PaletteColour::ShadowColor, "shaded body colour"},
        engine::Field{"SpriteColor", &PaletteColour::SpriteColor, "tint of the shape symbols"},
        engine::Field{"shader", &PaletteColour::shader, engine::Enum{&ShaderKindNames},
                      "the shader the block's material draws with"},
        engine::Field{"Grayed", &PaletteColour::Grayed,
                      engine::Nested<BlockColorSO, kBlockColorSOFields>{},
                      "the look while the dice do not name the block"},
    };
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
    std::string TowerPrefab;  // template with a Tower component, one copy per level
    std::string BlockPrefab;  // template with a Block component, one copy per block
    // The block palette, each colour once by name, and the palette colour each BlockColor
    // shows (Color_1 first). A theme swaps the palette.
    std::vector<PaletteColour> BlockPalette;
    std::vector<std::string> BlockColors;
    glm::vec4 NoColorFace{1.0f};                 // die tint of a colour-less face
    std::vector<std::string> AllBlockShapeData;  // sprite names, by BlockShape

    // Made from the palette when the asset loads (Derive), by BlockColor: what the blocks, the
    // greying and the dice draw with. AllBlockColorData has NoColorFace at NoColor (6).
    std::vector<BlockColorSO> NormalBlockSO;
    std::vector<BlockColorSO> GrayedBlockSO;
    std::vector<engine::Material> AllBlockMaterialData;  // each block copies its colour's
    std::vector<glm::vec4> AllBlockColorData;

    using C = AssetsConfiguration;
    static constexpr auto fields = std::tuple{
        engine::Field{"TowerPrefab", &C::TowerPrefab, "the tower template, one copy per level"},
        engine::Field{"BlockPrefab", &C::BlockPrefab, "the block template, one copy per block"},
        engine::Field{"BlockPalette", &C::BlockPalette,
                      engine::List<engine::Nested<PaletteColour>>{{}, 64},
                      "the block colours, each defined once with its looks and material"},
        engine::Field{"BlockColors", &C::BlockColors,
                      engine::List<engine::Text>{{"must name a palette colour"}, 6},
                      "the palette colour of each BlockColor by name, Color_1 first"},
        engine::Field{"NoColorFace", &C::NoColorFace, "the dice's tint for colour-less faces"},
        engine::Field{"AllBlockShapeData", &C::AllBlockShapeData, engine::List<SpriteName>{},
                      "the sprite of each shape on blocks and dice; entry 6 for shape-less faces"},
    };
    // Palette names are unique and BlockColors names only palette colours.
    static void CheckRecord(const AssetsConfiguration& c, const engine::FieldPlace& at);
    // Reads and checks the asset, then makes the per-colour tables. Throws engine::AssetError.
    static AssetsConfiguration Load(const engine::JsonAsset& asset);
    // The per-colour tables from BlockPalette, BlockColors and NoColorFace.
    void Derive();

    static constexpr const char* kAssetName = "Assets";
    // Throws engine::AssetError (naming this asset and the short table) when a look table
    // has fewer entries than the colours or shapes `level` deals.
    void CheckCovers(const LevelSO& level) const;
};

}  // namespace game
