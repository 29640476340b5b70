#include "game/core/assets_configuration.h"

#include "engine/render/sprite_atlas.h"

namespace game {

namespace {

std::vector<BlockColorSO> ReadColorSets(const engine::JsonAsset& a, const std::string& key) {
    std::vector<BlockColorSO> sets;
    for (const engine::JsonAsset& entry : a.Children(key)) {
        BlockColorSO set;
        entry.Read("BaseColor", set.BaseColor);
        entry.Read("ShadowColor", set.ShadowColor);
        entry.Read("SpriteColor", set.SpriteColor);
        sets.push_back(set);
    }
    return sets;
}

const engine::EnumNames<engine::ShaderKind>& ShaderNames() {
    static const engine::EnumNames<engine::ShaderKind> names{
        {{engine::ShaderKind::Lit, "Lit"},
         {engine::ShaderKind::TwoTone, "TwoTone"},
         {engine::ShaderKind::Unlit, "Unlit"}}};
    return names;
}

}  // namespace

AssetsConfiguration AssetsConfiguration::Load(const engine::JsonAsset& a) {
    AssetsConfiguration c;
    a.Read("TowerPrefab", c.TowerPrefab);
    a.Read("BlockPrefab", c.BlockPrefab);
    c.NormalBlockSO = ReadColorSets(a, "NormalBlockSO");
    c.GrayedBlockSO = ReadColorSets(a, "GrayedBlockSO");
    for (const engine::JsonAsset& entry : a.Children("AllBlockMaterialData")) {
        engine::ShaderKind shader = engine::ShaderKind::TwoTone;
        entry.ReadEnum("shader", ShaderNames(), shader);
        engine::Material material(shader);
        glm::vec4 base(1.0f), shadow(1.0f);
        entry.Read("_BaseColor", base);
        entry.Read("_SColor", shadow);
        material.SetColor(engine::Material::kBaseColor, base);
        material.SetColor(engine::Material::kShadowColor, shadow);
        c.AllBlockMaterialData.push_back(material);
    }
    a.Read("AllBlockColorData", c.AllBlockColorData);
    a.Read("AllBlockShapeData", c.AllBlockShapeData);
    for (size_t i = 0; i < c.AllBlockShapeData.size(); ++i)
        if (engine::SpriteAtlas::Get().Find(c.AllBlockShapeData[i]) < 0)
            a.Fail("AllBlockShapeData[" + std::to_string(i) + "]",
                   "no sprite named \"" + c.AllBlockShapeData[i] + "\"");
    return c;
}

void AssetsConfiguration::CheckCovers(const LevelSO& level) const {
    std::string path = (ConfigurationFolder() / (std::string(kAssetName) + ".json")).string();
    auto need = [&](const char* table, size_t have, int needed, const char* what) {
        if (static_cast<int>(have) < needed)
            throw engine::AssetError(path, table,
                                     "level " + level.name + " deals " + std::to_string(needed) +
                                         " " + what + " but the table has " + std::to_string(have) +
                                         " entries");
    };
    need("NormalBlockSO", NormalBlockSO.size(), level.numberOfColors, "colours");
    need("GrayedBlockSO", GrayedBlockSO.size(), level.numberOfColors, "colours");
    need("AllBlockMaterialData", AllBlockMaterialData.size(), level.numberOfColors, "colours");
    need("AllBlockShapeData", AllBlockShapeData.size(), level.numberOfShapes, "shapes");
}

}  // namespace game
