#include "game/core/daily_level.h"

#include <cmath>
#include <string>

#include "engine/platform/system/clock.h"

namespace game {

namespace {

// splitmix64: a small generator of our own, so the day's level never depends on the shared
// generator's state or on a library's algorithm.
class DayRandom {
  public:
    explicit DayRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    int Between(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }

  private:
    uint64_t state_;
};

}  // namespace

int LocalDayNumber() {
    return static_cast<int>(std::floor(engine::Clock::LocalMinutesSince0001() / (24.0 * 60.0)));
}

LevelSO MakeDailyLevel(int day, const DailyLevelRange& range, int draw) {
    DayRandom random(0x44414941ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(day)) << 20) ^
                     (static_cast<uint64_t>(static_cast<uint32_t>(draw)) << 52));
    LevelSO level;
    level.name = "Daily-" + std::to_string(day);
    level.DiceGameplayType = range.rule;
    level.towerHeight = random.Between(range.minHeight, range.maxHeight);
    level.blocksInFloor = 3;
    level.numberOfColors = random.Between(std::min(2, range.maxColors), range.maxColors);
    level.numberOfShapes = random.Between(std::min(2, range.maxShapes), range.maxShapes);
    level.TreasurePrefab = "Chest";
    level.TreasureUnlockFloor = std::max(0, level.towerHeight - range.unlockBelowTop);
    const int dice = random.Between(range.minDice, range.maxDice);
    level.NumberOfDices = dice;
    level.NumberOfDicesColors = dice;
    level.NumberOfDicesShapes = dice;
    // Full floors at the bottom and mostly full ones above: the lower floors carry the tower
    // while the player digs, and a two-block floor here and there gives the puzzle its turns.
    static constexpr BlockArrangement kUpper[] = {
        BlockArrangement::FullFloor, BlockArrangement::FullFloor, BlockArrangement::FullFloor,
        BlockArrangement::TwoLeft,   BlockArrangement::TwoRight,  BlockArrangement::TwoEdges};
    for (int f = 0; f < level.towerHeight; ++f)
        level.blockArrangement.push_back(f < 2 ? BlockArrangement::FullFloor
                                               : kUpper[random.Between(0, 5)]);
    level.RecomputeFlags();
    return level;
}

int NextDailyStreak(int lastDay, int streak, int today) {
    if (lastDay == today) return std::max(1, streak);
    if (lastDay == today - 1 && streak < 3652059) return std::max(0, streak) + 1;
    return 1;
}

}  // namespace game
