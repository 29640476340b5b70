#include "game/core/level_so.h"

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json_record.h"
#include "engine/platform/system/random.h"

namespace game {

void LevelSO::RecomputeFlags() {
    // A value no rule set has sets none of the flags.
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

void LevelSO::CheckRecord(const LevelSO& level, const engine::FieldPlace& at) {
    // An entry past the top would be a floor the designer sees and the game never builds.
    const int entries = static_cast<int>(level.blockArrangement.size());
    if (entries != level.towerHeight)
        at.Fail("blockArrangement",
                "needs one entry per floor (" + std::to_string(level.towerHeight) + "), has " +
                    std::to_string(entries) +
                    (entries > level.towerHeight
                         ? ": remove the extra entries or raise towerHeight"
                         : ""));
    // The chest counts the floors left above it; a floor the tower never has is a count
    // that never ends (or overflows).
    if (level.TreasureUnlockFloor < 0 || level.TreasureUnlockFloor > level.towerHeight)
        at.Fail("TreasureUnlockFloor",
                "must be 0 to the tower's height (" + std::to_string(level.towerHeight) + ")");
}

LevelSO LevelSO::Load(const engine::JsonAsset& asset) {
    LevelSO level = engine::ReadRecord<LevelSO>(asset);
    level.name = std::filesystem::path(asset.path()).stem().string();
    // The flags are not in the field list, so they keep their defaults until this call. The
    // defaulted operator== compares them too, so a level whose flags are out of date differs from
    // a loaded one with the same fields.
    level.RecomputeFlags();
    return level;
}

LevelSO LoadLevelSO(const std::filesystem::path& path) {
    return LevelSO::Load(engine::JsonAsset::Load(path));
}

void CheckLevel(const LevelSO& level, const std::string& path) {
    engine::CheckFields(level, engine::FieldPlace(path));
}

void SaveLevelSO(const LevelSO& level, const std::filesystem::path& path) {
    // The name is not written; a level saved under another file name takes that name when next
    // loaded.
    if (!engine::WriteFileAtomically(path, engine::WriteFields(level).dump(2) + "\n"))
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace game
