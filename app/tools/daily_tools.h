// `dicetower-tools daily`: the level of the day for a run of dates, each played by the built-in
// player (as simulate plays a level) until it wins or the tries run out. A day it never wins
// fails the run: the ranges in Rewards.json must keep every day's level winnable.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "game/core/level_so.h"

namespace app {

extern const char* const kDailyToolsUsage;

// The day number (days from 0001-01-01) of a date "YYYY-MM-DD"; false for anything else.
bool ParseDayNumber(std::string_view date, int& day);

// Plays `level` alone once with the built-in player on `seed`; true when it won.
bool PlayLevelOnce(const game::LevelSO& level, uint64_t seed);

int RunDailyCommand(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace app
