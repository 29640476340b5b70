/*
 * Checks the designer files by loading them and looking up what they name, and stops at the first
 * fault with an AssetError. RegisterAndCheckAssets is the full run: it loads the configurations,
 * registers the templates, and then checks levels, screens, dice and sounds. The order matters,
 * because the level checks look names up among the registered templates.
 */
#include "app/scene/level_checks.h"

#include "app/scene/dice_scene.h"
#include "app/recipes/game_templates.h"
#include "app/recipes/screen_templates.h"
#include "engine/platform/records/json_asset.h"
#include "engine/render/font_atlas.h"
#include "engine/scene/templates.h"
#include "game/core/assets_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/sound/sound_bank.h"
#include "game/services/services_settings.h"

namespace app {

void CheckAssetTemplates() {
    const game::AssetsConfiguration& assets = game::AssetsConfiguration::instance();
    std::string assetsFile = (game::Configuration::ConfigurationFolder() / "Assets.json").string();
    const std::pair<const char*, const std::string&> templates[] = {
        {"TowerPrefab", assets.TowerPrefab}, {"BlockPrefab", assets.BlockPrefab}};
    // The field travels with the name so that the error can point to the entry in Assets.json.
    for (const auto& [field, name] : templates)
        if (!engine::Templates::Has(name))
            throw engine::AssetError(assetsFile, field, "no template named \"" + name + "\"");
    engine::FontAtlas::CheckFontFile();  // a damaged font would crash the text's first use
}

void CheckLevelCanBeBuilt(const game::LevelSO& level, const std::string& path) {
    if (!engine::Templates::Has(level.TreasurePrefab))
        throw engine::AssetError(path, "TreasurePrefab",
                                 "no template named \"" + level.TreasurePrefab + "\"");
    game::AssetsConfiguration::instance().CheckCovers(level);
}

void RegisterAndCheckAssets() {
    game::Configuration::LoadAll();
    game::ServicesSettings::instance();
    RegisterGameTemplates();
    CheckLevelsCanBeBuilt();
    CheckScreensCanBeMade();
    // The result is dropped: the call is made for the errors it throws.
    ReadDicePresentation();
    game::SoundBank::CheckClipNames();
}

void CheckLevelsCanBeBuilt() {
    CheckAssetTemplates();
    const game::LevelsConfiguration& levels = game::LevelsConfiguration::instance();
    // An empty list is accepted when the dev level is switched on.
    if (levels.AllLevels.empty() && !levels.useDevLevel)
        throw engine::AssetError(
            (game::Configuration::ConfigurationFolder() / "Levels.json").string(), "AllLevels",
            "must name at least one level");
    // Works on a copy, so the dev level is checked like the others without joining the configured
    // list.
    std::vector<game::LevelSOPtr> all = levels.AllLevels;
    if (levels.devLevel) all.push_back(levels.devLevel);
    // The path is rebuilt from the level's name, to tell the reader of an error which file to
    // open.
    for (const game::LevelSOPtr& level : all)
        CheckLevelCanBeBuilt(
            *level, (game::Configuration::LevelsFolder() / (level->name + ".json")).string());
}

}  // namespace app
