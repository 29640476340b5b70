/*
 * Turns the palette read from the asset into the tables indexed by BlockColor, and refuses data
 * those tables could not be built from or a level could not use. Load reads the record and then
 * runs Derive, since the derived tables are not among the asset's fields and would otherwise stay
 * empty. CheckCovers works on the derived sizes, so it needs a loaded configuration.
 */
#include "game/core/assets_configuration.h"

#include <algorithm>

#include "engine/render/sprite_atlas.h"

namespace game {

const engine::EnumNames<engine::ShaderKind>& ShaderKindNames() {
    static const engine::EnumNames<engine::ShaderKind> names{
        {{engine::ShaderKind::Lit, "Lit"},
         {engine::ShaderKind::TwoTone, "TwoTone"},
         {engine::ShaderKind::Unlit, "Unlit"}}};
    return names;
}

void AssetsConfiguration::CheckRecord(const AssetsConfiguration& c, const engine::FieldPlace& at) {
    // Each pair is compared once and the later entry is reported: with names red, blue, red the
    // failure is placed on entry 2 and names entry 0 as the first holder.
    for (size_t i = 0; i < c.BlockPalette.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (c.BlockPalette[i].name == c.BlockPalette[j].name)
                at.Fail(engine::EntryKey("BlockPalette", i) + ".name",
                        "\"" + c.BlockPalette[i].name + "\" is the name of BlockPalette[" +
                            std::to_string(j) + "] too");
    for (size_t i = 0; i < c.BlockColors.size(); ++i)
        if (std::none_of(c.BlockPalette.begin(), c.BlockPalette.end(),
                         [&](const PaletteColour& p) { return p.name == c.BlockColors[i]; }))
            at.Fail(engine::EntryKey("BlockColors", i),
                    "no colour named \"" + c.BlockColors[i] + "\" in BlockPalette");
}

AssetsConfiguration AssetsConfiguration::Load(const engine::JsonAsset& asset) {
    AssetsConfiguration c = engine::ReadRecord<AssetsConfiguration>(asset);
    c.Derive();
    return c;
}

void AssetsConfiguration::Derive() {
    // Emptied first so that a second Derive replaces the tables instead of appending to them.
    NormalBlockSO.clear();
    GrayedBlockSO.clear();
    AllBlockMaterialData.clear();
    AllBlockColorData.clear();
    for (const std::string& name : BlockColors) {
        auto it = std::find_if(BlockPalette.begin(), BlockPalette.end(),
                               [&](const PaletteColour& p) { return p.name == name; });
        // Stops rather than skips, because position is the BlockColor value: skipping an unknown
        // second name would move the third colour down to index 1.
        if (it == BlockPalette.end()) break;  // refused by CheckRecord when read
        NormalBlockSO.push_back({it->BaseColor, it->ShadowColor, it->SpriteColor});
        GrayedBlockSO.push_back(it->Grayed);
        engine::Material material(it->shader);
        material.SetColor(engine::Material::kBaseColor, it->BaseColor);
        material.SetColor(engine::Material::kShadowColor, it->ShadowColor);
        AllBlockMaterialData.push_back(std::move(material));
        AllBlockColorData.push_back(it->BaseColor);
    }
    // Colour-less die faces are NoColor (6), after the six real colours.
    const auto noColor = static_cast<size_t>(BlockColor::NoColor);
    while (AllBlockColorData.size() < noColor) AllBlockColorData.push_back(NoColorFace);
    // The padding brings the list up to six entries, so this one lands at index 6. With four
    // colours, indices 4 and 5 are padded and the list ends with seven entries.
    AllBlockColorData.push_back(NoColorFace);
}

void SpriteName::Check(const std::string& name, const engine::FieldPlace& at,
                       const std::string& key) const {
    if (engine::SpriteAtlas::Get().Find(name) < 0) at.Fail(key, "no sprite named \"" + name + "\"");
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
    // Counts NormalBlockSO because AllBlockColorData is padded and would hide a short palette
    // list. Four entries fail a level of five colours; exactly five pass.
    need("BlockColors", NormalBlockSO.size(), level.numberOfColors, "colours");
    need("AllBlockShapeData", AllBlockShapeData.size(), level.numberOfShapes, "shapes");
}

}  // namespace game
