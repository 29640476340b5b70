// The level of the day: one level per local calendar day, drawn from the day's number alone,
// so every player gets the same level that day, offline. The ranges it is drawn from are the
// designer's (Rewards.json, DailyLevel); the built-in player is held to winning it (the daily
// tool and its test). Plain values, no scene.
#pragma once

#include <cstdint>

#include "game/core/level_so.h"
#include "game/core/rewards_configuration.h"

namespace game {

// Days from 0001-01-01 to the local date of the clock now (Clock::LocalMinutesSince0001).
int LocalDayNumber();

// Draw `draw` of the level for day `day`; the same day and draw give the same level on every
// device. Named "Daily-<day>". Passes CheckLevel. (CheckedDailyLevel, game/model/play_out.h,
// picks the draw the built-in player wins.)
LevelSO MakeDailyLevel(int day, const DailyLevelRange& range, int draw = 0);

// The run of days in a row after playing on `today`, when the daily was last played on
// `lastDay` with a run of `streak` days: the same day keeps it, the next day adds one, a gap
// starts again at 1.
int NextDailyStreak(int lastDay, int streak, int today);

}  // namespace game
