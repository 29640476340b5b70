#include "game/core/player_progress.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void ReadField(const nlohmann::json& json, const char* key, int32_t& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return;
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            out = static_cast<int32_t>(v);
        return;
    }
    auto v = it->get<int64_t>();
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        out = static_cast<int32_t>(v);
}

void ReadField(const nlohmann::json& json, const char* key, bool& out) {
    auto it = json.find(key);
    if (it != json.end() && it->is_boolean()) out = it->get<bool>();
}

void ReadField(const nlohmann::json& json, const char* key, double& out) {
    auto it = json.find(key);
    if (it != json.end() && it->is_number()) out = it->get<double>();
}

}  // namespace

void PlayerProgress::FillData() {
    appQuitDateTime = engine::Clock::FromMinutesSince0001(appQuitTime);
}

void PlayerProgress::AddCoins(int newCoins) {
    coins = Saturate(static_cast<int64_t>(coins) + newCoins);
}

void PlayerProgress::SpendCoins(int c) {
    coins = std::max<int32_t>(0, Saturate(static_cast<int64_t>(coins) - c));
}

nlohmann::ordered_json ProgressToJson(const PlayerProgress& p) {
    nlohmann::ordered_json j;
    j["Level"] = p.Level;
    j["globalLevelDoneCount"] = p.globalLevelDoneCount;
    j["tutorialDone"] = p.tutorialDone;
    j["coins"] = p.coins;
    j["musicOn"] = p.musicOn;
    j["sfxOn"] = p.sfxOn;
    j["hapticOn"] = p.hapticOn;
    j["appQuitTime"] = p.appQuitTime;
    j["finishedTutorials"] = p.finishedTutorials;
    j["levelAttemptNum"] = p.levelAttemptNum;
    return j;
}

void ProgressFromJson(const nlohmann::json& j, PlayerProgress& p) {
    ReadField(j, "Level", p.Level);
    ReadField(j, "globalLevelDoneCount", p.globalLevelDoneCount);
    ReadField(j, "tutorialDone", p.tutorialDone);
    ReadField(j, "coins", p.coins);
    ReadField(j, "musicOn", p.musicOn);
    ReadField(j, "sfxOn", p.sfxOn);
    ReadField(j, "hapticOn", p.hapticOn);
    ReadField(j, "appQuitTime", p.appQuitTime);
    ReadField(j, "finishedTutorials", p.finishedTutorials);
    ReadField(j, "levelAttemptNum", p.levelAttemptNum);
    p.FillData();
}

}  // namespace game
