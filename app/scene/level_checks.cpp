/*
 * Runs the start-up checks on the designer files. RegisterAndCheckAssets drives them in order:
 * load the configurations, register the templates, then test levels, screens, dice and sounds
 * against what was registered. Those tests stop at the first fault by throwing, while gaps in the
 * texts and the font are gathered as lines for the caller to report.
 */
#include "app/scene/level_checks.h"

#include <set>

#include "app/scene/dice_scene.h"
#include "app/recipes/game_templates.h"
#include "app/recipes/screen_templates.h"
#include "engine/platform/records/json_asset.h"
#include "engine/render/font_atlas.h"
#include "engine/platform/system/log.h"
#include "engine/render/utf8.h"
#include "engine/scene/templates.h"
#include "engine/text/texts.h"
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
    // Stops at the first missing template, so a second bad name shows up only after the first is
    // corrected.
    for (const auto& [field, name] : templates)
        if (!engine::Templates::Has(name))
            throw engine::AssetError(assetsFile, field, "no template named \"" + name + "\"");
    engine::FontAtlas::CheckFontFile();  // a damaged font would crash the text's first use
}

// The path is used only to name the file in the error; the level itself is already loaded.
void CheckLevelCanBeBuilt(const game::LevelSO& level, const std::string& path) {
    if (!engine::Templates::Has(level.TreasurePrefab))
        throw engine::AssetError(path, "TreasurePrefab",
                                 "no template named \"" + level.TreasurePrefab + "\"");
    game::AssetsConfiguration::instance().CheckCovers(level);
}

std::vector<std::string> TextFallbacks() {
    std::vector<std::string> lines;
    for (const engine::TextGap& gap : engine::Texts::Gaps())
        lines.push_back(gap.path + ": texts." + gap.key + ": " + gap.problem);
    return lines;
}

std::vector<std::string> MissingGlyphs() {
    std::vector<std::string> lines;
    const engine::FontAtlas& font = engine::FontAtlas::Get();
    for (const engine::TextTable& table : engine::Texts::Languages()) {
        // The language's own name is drawn too (the settings panel's language row).
        std::vector<std::pair<std::string, std::string>> texts = {{"", table.name()}};
        for (const auto& [key, text] : table.texts()) texts.emplace_back("texts." + key, text);
        for (const auto& [key, text] : texts) {
            // Kept per text: a character missing twice in one text gives one line, but missing
            // from two texts it gives two, each with its own key.
            std::set<uint32_t> told;
            // The loop has no step of its own because NextCodepoint moves the position past the
            // character it reads.
            for (size_t at = 0; at < text.size();) {
                const size_t start = at;
                uint32_t cp = engine::NextCodepoint(text, at);
                // Newlines are skipped as they need no glyph. The insert is tried last, so only
                // characters the font lacks are remembered, and a repeat is dropped.
                if (cp == '\n' || font.Find(cp) || !told.insert(cp).second) continue;
                std::string code = "U+";
                // Writes one hex digit per four bits from the top, with at least four digits: 0xE9
                // becomes U+00E9. Above 0xFFFF it starts at bit 20 and writes six, so 0x1F600
                // becomes U+01F600.
                for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
                    code += "0123456789ABCDEF"[(cp >> shift) & 0xF];
                std::string shown = cp == engine::kReplacementCharacter
                                        ? std::string("a byte that is not UTF-8")
                                        : "\"" + text.substr(start, at - start) + "\"";
                lines.push_back(table.path() + ": " + (key.empty() ? "name" : key) +
                                ": the game's font does not draw " + shown + " (" + code +
                                "; add it with scripts/make-font-subset.sh, which reads the "
                                "string tables)");
            }
        }
    }
    return lines;
}

// The order matters: the configurations name the templates and levels, and the level checks look
// names up among the templates registered just before.
void RegisterAndCheckAssets() {
    game::Configuration::LoadAll();
    game::ServicesSettings::instance();
    RegisterGameTemplates();
    CheckLevelsCanBeBuilt();
    CheckScreensCanBeMade();
    // The result is dropped; the call is made for its checks, and AddDicePresentation reads the
    // files again.
    ReadDicePresentation();
    game::SoundBank::CheckClipNames();
    // Drawn as "?" otherwise: said once, where a designer and a player's report see it.
    for (const std::string& line : MissingGlyphs()) engine::Log::Error(line);
}

void CheckLevelsCanBeBuilt() {
    CheckAssetTemplates();
    const game::LevelsConfiguration& levels = game::LevelsConfiguration::instance();
    // An empty list is accepted only when the dev level is in use.
    if (levels.AllLevels.empty() && !levels.useDevLevel)
        throw engine::AssetError(
            (game::Configuration::ConfigurationFolder() / "Levels.json").string(), "AllLevels",
            "must name at least one level");
    std::vector<game::LevelSOPtr> all = levels.AllLevels;
    // The dev level is checked whenever it is set, even if it is not in use.
    if (levels.devLevel) all.push_back(levels.devLevel);
    for (const game::LevelSOPtr& level : all)
        CheckLevelCanBeBuilt(
            *level, (game::Configuration::LevelsFolder() / (level->name + ".json")).string());
}

}  // namespace app
