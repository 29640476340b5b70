// LevelSO: one level's definition, a JSON asset under assets/Resources/Levels/. Loaded once and
// never changed in play; shared as LevelSOPtr. Its field list below reads, checks, writes and
// compares it; the bounds come from design_limits.h. The designer operations (flag recompute,
// arrangement generation) back the `dicetower-tools level ...` commands.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/records/record_fields.h"
#include "game/core/block_data.h"
#include "game/core/design_limits.h"

namespace engine {
class JsonAsset;
}

namespace game {

struct LevelSO {
    std::string name;  // the asset's file name without extension; not stored in it

    int towerHeight = 7;
    int blocksInFloor = 3;
    int numberOfShapes = 3;
    int numberOfColors = 3;
    // "Treasure"
    std::string TreasurePrefab;   // name of the chest template
    int TreasureUnlockFloor = 5;  // 0 to towerHeight
    // "Dices"
    game::DiceGameplayType DiceGameplayType = DiceGameplayType::Classic;
    int NumberOfDices = 3;
    int NumberOfDicesColors = 3;
    int NumberOfDicesShapes = 3;
    // "SpecialFloors": entry f is floor f, bottom first
    std::vector<BlockArrangement> blockArrangement;

    static constexpr auto fields = std::tuple{
        // Required: a default height would build a tower the file does not show.
        engine::Field{"towerHeight", &LevelSO::towerHeight, engine::Int{1, limits::kMaxTowerHeight},
                      engine::Presence::Required, "floors of the tower when it is built"},
        engine::Field{"blocksInFloor", &LevelSO::blocksInFloor,
                      engine::Int{1, limits::kSlotsPerFloor}, "slots per floor"},
        engine::Field{"numberOfShapes", &LevelSO::numberOfShapes,
                      engine::Int{1, limits::kMaxShapes},
                      "shapes dealt to the blocks: the first N of the six"},
        engine::Field{"numberOfColors", &LevelSO::numberOfColors,
                      engine::Int{1, limits::kMaxColors},
                      "colours dealt to the blocks: the first N of the palette"},
        engine::Field{"TreasurePrefab", &LevelSO::TreasurePrefab,
                      engine::Text{"must name a chest template"},
                      "the chest template placed on top of the tower"},
        // Bounded by the tower's height in CheckRecord.
        engine::Field{"TreasureUnlockFloor", &LevelSO::TreasureUnlockFloor,
                      "the chest unlocks once the tower is this many floors high or lower (0 to "
                      "towerHeight)"},
        engine::Field{"DiceGameplayType", &LevelSO::DiceGameplayType,
                      engine::Enum{&DiceGameplayTypeNames}, "the rule set"},
        engine::Field{"NumberOfDices", &LevelSO::NumberOfDices, engine::Int{1, limits::kMaxDice},
                      "dice per throw in Classic and Reroll levels"},
        engine::Field{"NumberOfDicesColors", &LevelSO::NumberOfDicesColors,
                      engine::Int{1, limits::kMaxDice},
                      "colour dice per throw in DoubleCoding levels"},
        engine::Field{"NumberOfDicesShapes", &LevelSO::NumberOfDicesShapes,
                      engine::Int{1, limits::kMaxDice},
                      "shape dice per throw in DoubleCoding levels"},
        engine::Field{"blockArrangement", &LevelSO::blockArrangement,
                      engine::List<engine::Enum<BlockArrangement>>{{&BlockArrangementNames},
                                                                   limits::kMaxTowerHeight},
                      "the layout of each floor, bottom floor first: exactly one entry per floor"},
    };
    // The layout covers every floor and the chest unlocks at a height the tower has.
    static void CheckRecord(const LevelSO& level, const engine::FieldPlace& at);

    // Designer-view switches; recomputed whenever the asset is edited or loaded.
    bool classicType() const { return classicType_; }
    bool rerollType() const { return rerollType_; }
    bool doubleCodingType() const { return doubleCodingType_; }
    void RecomputeFlags();

    // Replace the layout by towerHeight entries: all FullFloor, or each drawn uniformly.
    void GenerateBlockArrangements();
    void RandomizeBlockArrangements();

    // Reads and checks the asset; the name is its file's stem. Throws engine::AssetError.
    static LevelSO Load(const engine::JsonAsset& asset);

    bool operator==(const LevelSO&) const = default;

  private:
    bool classicType_ = false;
    bool rerollType_ = false;
    bool doubleCodingType_ = false;
};

using LevelSOPtr = std::shared_ptr<const LevelSO>;

// Reads a level asset and checks it (CheckLevel); throws engine::AssetError naming the file and
// the field at fault.
LevelSO LoadLevelSO(const std::filesystem::path& path);
// Everything the tower builder relies on: every field within its bounds, exactly towerHeight
// layout entries, an unlock floor from 0 to towerHeight. Throws engine::AssetError against
// `path`.
void CheckLevel(const LevelSO& level, const std::string& path);
// Writes the asset as JSON, every field in list order; throws std::runtime_error when the file
// cannot be written.
void SaveLevelSO(const LevelSO& level, const std::filesystem::path& path);

}  // namespace game
