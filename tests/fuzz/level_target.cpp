// A level definition from JSON text: a text is refused with an AssetError or gives a level that
// passes every check the tower builder relies on, and that the designer tools' rewrite of the
// file (every field, in list order) reads back unchanged.
#include <optional>

#include "engine/platform/records/json.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/records/json_record.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "game/core/level_so.h"

namespace fuzz {

namespace {

constexpr const char* kPath = "Resources/Levels/Fuzz.json";

}  // namespace

void LevelTarget(std::string_view text) {
    std::optional<engine::Json> parsed = engine::Json::try_parse(text);
    if (!parsed || !parsed->is_object()) return;  // JsonAsset::Load refuses these
    engine::Json& json = *parsed;
    game::LevelSO level;
    try {
        level = game::LevelSO::Load(engine::JsonAsset(kPath, std::move(json)));
    } catch (const engine::AssetError&) {
        return;
    }
    try {
        game::CheckLevel(level, kPath);
    } catch (const engine::AssetError& e) {
        Require(false, std::string("a loaded level passes the level checks: ") + e.what());
    }
    Require(level.name == "Fuzz", "a level is named after its file");
    Require(static_cast<int>(level.blockArrangement.size()) >= level.towerHeight,
            "every floor has a layout");
    Require(level.classicType() + level.rerollType() + level.doubleCodingType() == 1,
            "exactly one rule flag is set");

    const std::string written = engine::WriteFields(level).dump(2);
    game::LevelSO again;
    try {
        again = game::LevelSO::Load(engine::JsonAsset(kPath, engine::Json::parse(written)));
    } catch (const engine::AssetError& e) {
        Require(false, std::string("a rewritten level loads: ") + e.what());
    }
    Require(again == level, "a rewritten level reads back unchanged");
}

}  // namespace fuzz
