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
    // Blocks are dealt colours 0..5: every table must cover what a level may deal.
    auto needs = [&](const char* key, size_t have) {
        if (have < 6) a.Fail(key, "needs an entry for each of the six colours");
    };
    needs("NormalBlockSO", c.NormalBlockSO.size());
    needs("GrayedBlockSO", c.GrayedBlockSO.size());
    needs("AllBlockMaterialData", c.AllBlockMaterialData.size());
    if (c.AllBlockShapeData.size() < 6)
        a.Fail("AllBlockShapeData", "needs an entry for each of the six shapes");
    return c;
}

}  // namespace game
