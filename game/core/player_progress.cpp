/*
 * Changes and queries the player's record and converts it to and from JSON. Counter arithmetic is
 * done in 64 bits and then narrowed, so it stops at the int32 range. The per-level lists grow only
 * as far as the highest level recorded, and reads beyond them give 0.
 */
#include "game/core/player_progress.h"

#include <algorithm>
#include <limits>

#include "engine/platform/records/json_record.h"

namespace game {

namespace {

// The argument must already be a 64-bit sum: 2147483647 + 1 computed in int would overflow before
// the clamp could see it.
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
    // With 5 coins, spending 8 gives -3, which becomes 0; the shortfall isn't reported, so callers
    // must check the price first.
    coins = std::max<int32_t>(0, Saturate(static_cast<int64_t>(coins) - c));
}

void PlayerProgress::CountWin() {
    Level = Saturate(static_cast<int64_t>(Level) + 1);
    globalLevelDoneCount = Saturate(static_cast<int64_t>(globalLevelDoneCount) + 1);
}

void PlayerProgress::CountAttempt() {
    levelAttemptNum = Saturate(static_cast<int64_t>(levelAttemptNum) + 1);
}

namespace {

int Entry(const std::vector<int>& list, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(list.size())
               ? list[static_cast<size_t>(index)]
               : 0;
}

void KeepBest(std::vector<int>& list, int64_t index, int value, int max) {
    if (index < 0 || index >= PlayerProgress::kMaxRecordedLevels) return;
    const size_t at = static_cast<size_t>(index);
    // Recording level 4 in an empty list makes five entries, with levels 0 to 3 reading as never
    // won.
    if (list.size() <= at) list.resize(at + 1, 0);
    list[at] = std::max(list[at], std::clamp(value, 0, max));
}

}  // namespace

int PlayerProgress::StarsOf(int64_t level) const {
    return Entry(levelStars, level);
}

int PlayerProgress::BestCoinsOf(int64_t level) const {
    return Entry(levelBestCoins, level);
}

// The coins parameter hides the member of that name: the player's balance isn't touched here.
void PlayerProgress::RecordLevelResult(int64_t level, int stars, int coins) {
    KeepBest(levelStars, level, stars, kMaxStars);
    KeepBest(levelBestCoins, level, coins, kMaxLevelCoins);
    // One list may be longer than the other after a damaged save; keep them the same length.
    const size_t n = std::max(levelStars.size(), levelBestCoins.size());
    levelStars.resize(n, 0);
    levelBestCoins.resize(n, 0);
}

bool PlayerProgress::OwnsTheme(const std::string& name) const {
    return std::find(ownedThemes.begin(), ownedThemes.end(), name) != ownedThemes.end();
}

engine::Json ProgressToJson(const PlayerProgress& p) {
    return engine::WriteFields(p);
}

void ProgressFromJson(const engine::Json& j, PlayerProgress& p) {
    engine::ReadFieldsLeniently(j, p);
    // appQuitDateTime isn't in the field list, so it must be derived after appQuitTime has been
    // read.
    p.FillData();
}

}  // namespace game
