// PlayOut: one level played to its end on the model by the built-in player (ChooseMove), with
// a purse of coins for re-throws. Its draws come from a generator of its own, seeded by the
// caller, and the world's shared generator is left as it was: the same seed gives the same
// game on every device. The level of the day is chosen this way.
#pragma once

#include <cstdint>

#include "game/core/daily_level.h"
#include "game/core/level_so.h"
#include "game/model/match.h"

namespace game {

// True when the built-in player wins `level` on `seed` with `coins` to spend.
bool BuiltInPlayerWins(const LevelSO& level, const MatchSettings& settings, uint64_t seed,
                       int coins);

// The level of the day, checked: the first of the day's draws (MakeDailyLevel) that the
// built-in player wins in one of a few games with no coins, else the first draw. The same day
// gives the same level everywhere; a microsecond's work per game.
inline constexpr int kDailyDraws = 8;
inline constexpr int kDailyGames = 3;
LevelSO CheckedDailyLevel(int day, const DailyLevelRange& range, const MatchSettings& settings);

}  // namespace game
