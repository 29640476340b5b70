/*
 * Changes the progress counters without integer overflow and converts the record to and from JSON
 * through its field list.
 */
#include "game/core/player_progress.h"

#include <algorithm>
#include <limits>

#include "engine/platform/records/json_record.h"

namespace game {

namespace {

// Callers widen to 64 bits before adding, so 2147483647 + 1 arrives intact and is clamped back to
// 2147483647.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void PlayerProgress::FillData() {
    appQuitDateTime = engine::Clock::FromMinutesSince0001(appQuitTime);
}

void PlayerProgress::AddCoins(int newCoins) {
    coins = Saturate(static_cast<int64_t>(coins) + newCoins);
}

void PlayerProgress::SpendCoins(int c) {
    // Spending 8 of 5 coins gives -3, which becomes 0.
    coins = std::max<int32_t>(0, Saturate(static_cast<int64_t>(coins) - c));
}

void PlayerProgress::CountWin() {
    Level = Saturate(static_cast<int64_t>(Level) + 1);
    globalLevelDoneCount = Saturate(static_cast<int64_t>(globalLevelDoneCount) + 1);
}

void PlayerProgress::CountAttempt() {
    levelAttemptNum = Saturate(static_cast<int64_t>(levelAttemptNum) + 1);
}

engine::Json ProgressToJson(const PlayerProgress& p) {
    return engine::WriteFields(p);
}

void ProgressFromJson(const engine::Json& j, PlayerProgress& p) {
    engine::ReadFieldsLeniently(j, p);
    // Runs after the read because it derives the date from the appQuitTime just loaded.
    p.FillData();
}

}  // namespace game
