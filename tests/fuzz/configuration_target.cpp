// Every configuration kind from JSON text: each kind refuses the text with an AssetError or
// reads a record that passes its own checks and reads back unchanged from its rewrite. Level
// names in the level list are looked up among the shipped levels (read only).
#include <optional>
#include <string>

#include "engine/platform/records/json.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/records/json_record.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "game/core/assets_configuration.h"
#include "game/core/audio_configuration.h"
#include "game/core/editor_configuration.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/gui_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/sounds_configuration.h"

namespace fuzz {

namespace {

template <class T>
void Kind(const engine::Json& json) {
    const std::string path = std::string("Resources/_Configuration/") + T::kAssetName + ".json";
    T record;
    try {
        record = T::Load(engine::JsonAsset(path, json));
    } catch (const engine::AssetError&) {
        return;
    }
    const std::string what = std::string(T::kAssetName) + ": ";
    try {
        engine::CheckFields(record, engine::FieldPlace(path));
    } catch (const engine::AssetError& e) {
        Require(false, what + "a loaded record passes its checks: " + e.what());
    }
    const std::string written = engine::WriteFields(record).dump(2);
    T again;
    try {
        again = T::Load(engine::JsonAsset(path, engine::Json::parse(written)));
    } catch (const engine::AssetError& e) {
        Require(false, what + "a rewritten record loads: " + e.what());
    }
    Require(again == record, what + "a rewritten record reads back unchanged");
}

}  // namespace

void ConfigurationTarget(std::string_view text) {
    std::optional<engine::Json> parsed = engine::Json::try_parse(text);
    if (!parsed || !parsed->is_object()) return;  // JsonAsset::Load refuses these
    engine::Json& json = *parsed;
    Kind<game::GameplayConfiguration>(json);
    Kind<game::LevelsConfiguration>(json);
    Kind<game::AssetsConfiguration>(json);
    Kind<game::GUIConfiguration>(json);
    Kind<game::AudioConfiguration>(json);
    Kind<game::SoundsConfiguration>(json);
    Kind<game::EditorConfiguration>(json);
    Kind<game::PhysicsLayersConfiguration>(json);
}

}  // namespace fuzz
