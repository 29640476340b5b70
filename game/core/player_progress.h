// PlayerProgress: the player's persistent record. The GameManager owns the one live copy
// (GameManager::instance().Progress) and saves it through PlayerProgressHelper; the fields'
// order is the order of the keys in the save file. Level is 0-based; players see Level + 1.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/platform/clock.h"

namespace game {

struct PlayerProgress {
    int32_t Level = 0;
    int32_t globalLevelDoneCount = 0;  // levels won
    bool tutorialDone = false;
    int32_t coins = 0;
    bool musicOn = true;
    bool sfxOn = true;
    bool hapticOn = true;
    double appQuitTime = 0.0;  // minutes from 0001-01-01 00:00 local to the last pause or quit
    // appQuitTime as a local date and time; not saved, rebuilt after loading (FillData).
    engine::LocalTimePoint appQuitDateTime = engine::Clock::Epoch0001();
    int32_t finishedTutorials = 0;
    int32_t levelAttemptNum = 1;  // from 1; up on a loss or restart, back to 1 on a win

    int GUILevel() const { return Level + 1; }
    int NextGUILevel() const { return Level + 2; }
    void FillData();
    // No bound but the int range: the sum saturates instead of wrapping.
    void AddCoins(int newCoins);
    // Never below 0.
    void SpendCoins(int c);
};

// The save file's JSON object: the ten saved keys in declaration order.
nlohmann::ordered_json ProgressToJson(const PlayerProgress& progress);
// Reads a saved object. A missing key, or a value of the wrong kind (a text where a number
// belongs, a fraction or an out-of-range number for an int field), keeps the fresh value of
// that key; unknown keys are ignored. appQuitDateTime is rebuilt from appQuitTime.
void ProgressFromJson(const nlohmann::json& json, PlayerProgress& progress);

}  // namespace game
