/*
 * Loads the dice tray's JSON file from the assets folder into a fresh record on each call; asking
 * for the band alone still reads the whole file.
 */
#include "app/recipes/dice_tray_values.h"

#include "engine/platform/records/json_asset.h"
#include "engine/platform/records/json_record.h"
#include "game/core/configuration.h"

namespace app {

std::filesystem::path DiceTrayFile() {
    return game::Configuration::AssetsRoot() / "Resources/Templates/DiceTray.json";
}

DiceTrayValues ReadDiceTray() {
    return engine::ReadRecord<DiceTrayValues>(engine::JsonAsset::Load(DiceTrayFile()));
}

game::DiceBandDef ReadDiceBand() {
    return ReadDiceTray().band;
}

}  // namespace app
