#include "game/core/level_so.h"

#include <fstream>

#include "engine/platform/atomic_file.h"
#include "engine/platform/json_asset.h"
#include "engine/platform/random.h"

namespace game {

void LevelSO::RecomputeFlags() {
    auto value = static_cast<int32_t>(DiceGameplayType);
    if (value < 0 || value > 2) return;
    classicType_ = DiceGameplayType == DiceGameplayType::Classic;
    rerollType_ = DiceGameplayType == DiceGameplayType::Reroll;
    doubleCodingType_ = DiceGameplayType == DiceGameplayType::DoubleCoding;
}

void LevelSO::GenerateBlockArrangements() {
    blockArrangement = {};
    for (int f = 0; f < towerHeight; ++f) blockArrangement.push_back(BlockArrangement::FullFloor);
}

void LevelSO::RandomizeBlockArrangements() {
    blockArrangement = {};
    for (int f = 0; f < towerHeight; ++f)
        blockArrangement.push_back(
            static_cast<BlockArrangement>(engine::Random::Range(0, kBlockArrangementCount)));
}

LevelSO LoadLevelSO(const std::filesystem::path& path) {
    LevelSO level = ReadLevelSO(path);
    CheckLevel(level, path.string());
    return level;
}

LevelSO ReadLevelSO(const std::filesystem::path& path) {
    engine::JsonAsset asset = engine::JsonAsset::Load(path);
    LevelSO level;
    level.name = path.stem().string();
    asset.Read("towerHeight", level.towerHeight);
    asset.Read("blocksInFloor", level.blocksInFloor);
    asset.Read("numberOfShapes", level.numberOfShapes);
    asset.Read("numberOfColors", level.numberOfColors);
    asset.Read("TreasurePrefab", level.TreasurePrefab);
    asset.Read("TreasureUnlockFloor", level.TreasureUnlockFloor);
    asset.ReadEnum("DiceGameplayType", DiceGameplayTypeNames(), level.DiceGameplayType);
    asset.Read("NumberOfDices", level.NumberOfDices);
    asset.Read("NumberOfDicesColors", level.NumberOfDicesColors);
    asset.Read("NumberOfDicesShapes", level.NumberOfDicesShapes);
    asset.ReadEnumList("blockArrangement", BlockArrangementNames(), level.blockArrangement);
    level.RecomputeFlags();
    return level;
}

void CheckLevel(const LevelSO& level, const std::string& path) {
    auto fail = [&](const char* field, const std::string& problem) {
        throw engine::AssetError(path, field, problem);
    };
    if (level.towerHeight < 1) fail("towerHeight", "must be at least 1");
    if (static_cast<int>(level.blockArrangement.size()) < level.towerHeight)
        fail("blockArrangement", "needs one entry per floor (" + std::to_string(level.towerHeight) +
                                     "), has " + std::to_string(level.blockArrangement.size()));
    if (level.blocksInFloor < 1 || level.blocksInFloor > 3) fail("blocksInFloor", "must be 1 to 3");
    if (level.numberOfShapes < 1 || level.numberOfShapes > 6)
        fail("numberOfShapes", "must be 1 to 6");
    if (level.numberOfColors < 1 || level.numberOfColors > 4)
        fail("numberOfColors", "must be 1 to 4");
    if (level.TreasurePrefab.empty()) fail("TreasurePrefab", "must name a chest template");
    auto dice = [&](const char* field, int count) {
        if (count < 1 || count > 6) fail(field, "must be 1 to 6");
    };
    dice("NumberOfDices", level.NumberOfDices);
    dice("NumberOfDicesColors", level.NumberOfDicesColors);
    dice("NumberOfDicesShapes", level.NumberOfDicesShapes);
}

namespace {

nlohmann::ordered_json LevelToJson(const LevelSO& level) {
    nlohmann::ordered_json j;
    j["towerHeight"] = level.towerHeight;
    j["blocksInFloor"] = level.blocksInFloor;
    j["numberOfShapes"] = level.numberOfShapes;
    j["numberOfColors"] = level.numberOfColors;
    j["TreasurePrefab"] = level.TreasurePrefab;
    j["TreasureUnlockFloor"] = level.TreasureUnlockFloor;
    j["DiceGameplayType"] = DiceGameplayTypeNames().Name(level.DiceGameplayType);
    j["NumberOfDices"] = level.NumberOfDices;
    j["NumberOfDicesColors"] = level.NumberOfDicesColors;
    j["NumberOfDicesShapes"] = level.NumberOfDicesShapes;
    nlohmann::ordered_json layout = nlohmann::ordered_json::array();
    for (BlockArrangement a : level.blockArrangement)
        layout.push_back(BlockArrangementNames().Name(a));
    j["blockArrangement"] = layout;
    return j;
}

}  // namespace

void SaveLevelSO(const LevelSO& level, const std::filesystem::path& path) {
    if (!engine::WriteFileAtomically(path, LevelToJson(level).dump(2) + "\n"))
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace game
