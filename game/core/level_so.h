// LevelSO: one level's definition, a JSON asset under assets/Resources/Levels/. Loaded once and
// never changed in play; shared as LevelSOPtr. The designer operations (flag recompute,
// arrangement generation) back the `dicetower-tools level ...` commands.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/block_data.h"

namespace game {

struct LevelSO {
    std::string name;  // the asset's file name without extension

    int towerHeight = 7;
    int blocksInFloor = 3;
    int numberOfShapes = 3;
    int numberOfColors = 3;
    // "Treasure"
    std::string TreasurePrefab;  // name of the chest template
    int TreasureUnlockFloor = 5;
    // "Dices"
    game::DiceGameplayType DiceGameplayType = DiceGameplayType::Classic;
    int NumberOfDices = 3;
    int NumberOfDicesColors = 3;
    int NumberOfDicesShapes = 3;
    // "SpecialFloors": entry f is floor f, bottom first
    std::vector<BlockArrangement> blockArrangement;

    // Designer-view switches; recomputed whenever the asset is edited or loaded.
    bool classicType() const { return classicType_; }
    bool rerollType() const { return rerollType_; }
    bool doubleCodingType() const { return doubleCodingType_; }
    void RecomputeFlags();

    // Replace the layout by towerHeight entries: all FullFloor, or each drawn uniformly.
    void GenerateBlockArrangements();
    void RandomizeBlockArrangements();

  private:
    bool classicType_ = false;
    bool rerollType_ = false;
    bool doubleCodingType_ = false;
};

using LevelSOPtr = std::shared_ptr<const LevelSO>;

// Reads a level asset and checks it (CheckLevel); throws engine::AssetError naming the file and
// the field at fault.
LevelSO LoadLevelSO(const std::filesystem::path& path);
// Reads the fields only, for the designer tools that mend a layout; types are still checked.
LevelSO ReadLevelSO(const std::filesystem::path& path);
// The invariants the tower builder relies on: towerHeight >= 1, at least towerHeight layout
// entries, 1 to 3 slots per floor, 1 to 4 colours and 1 to 6 shapes, a chest template named. Throws
// engine::AssetError.
void CheckLevel(const LevelSO& level, const std::string& path);
// Writes the asset back as JSON, fields in declaration order; throws std::runtime_error when
// the file cannot be written.
void SaveLevelSO(const LevelSO& level, const std::filesystem::path& path);

}  // namespace game
