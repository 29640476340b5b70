// PlayerProgress: the player's persistent record. The GameManager owns the one live copy
// (GameManager::instance().Progress) and saves it through PlayerProgressHelper; the field list
// below is the save file's object, keys in this order. Level is 0-based; players see Level + 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/system/clock.h"
#include "engine/platform/records/record_fields.h"
#include "game/core/saved_lists.h"

namespace game {

struct PlayerProgress {
    static constexpr int kMaxStars = 3;
    static constexpr int kMaxLevelCoins = 1000000;
    static constexpr int kMaxRecordedLevels = engine::kMaxListEntries;
    static constexpr int kMaxHints = 999;
    static constexpr int kLastDay = 3652059;  // 9999-12-31

    int32_t Level = 0;                 // never below 0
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
    // The rule sets whose introduction card has been shown: bit n for DiceGameplayType n. A
    // save from before the cards has none, and each card then shows once.
    int32_t seenRuleCards = 0;
    // Per level, by 0-based level number (the HUD's number less one): the most stars won (0
    // for a level never won) and the most coins one game of it paid. Levels past the lists'
    // bound are played but not recorded.
    std::vector<int> levelStars;
    std::vector<int> levelBestCoins;
    // The shop: the themes bought (by name), the one shown ("" for the base look), hints left.
    std::vector<std::string> ownedThemes;
    std::string chosenTheme;
    int32_t hints = 0;
    // The level of the day: the last local day it was played (days from 0001-01-01, 0 for
    // never), that day's best coins and stars, and the run of days in a row it was played.
    int32_t dailyDay = 0;
    int32_t dailyBestCoins = 0;
    int32_t dailyBestStars = 0;
    int32_t dailyStreak = 0;

    // The counters saturate: a huge stored value is kept at the int range, not lost, and the
    // increments below stop there rather than wrap.
    static constexpr auto fields = std::tuple{
        engine::Field{"Level", &PlayerProgress::Level, engine::Counter{0}},
        engine::Field{"globalLevelDoneCount", &PlayerProgress::globalLevelDoneCount},
        engine::Field{"tutorialDone", &PlayerProgress::tutorialDone},
        engine::Field{"coins", &PlayerProgress::coins},
        engine::Field{"musicOn", &PlayerProgress::musicOn},
        engine::Field{"sfxOn", &PlayerProgress::sfxOn},
        engine::Field{"hapticOn", &PlayerProgress::hapticOn},
        engine::Field{"appQuitTime", &PlayerProgress::appQuitTime},
        engine::Field{"finishedTutorials", &PlayerProgress::finishedTutorials},
        engine::Field{"levelAttemptNum", &PlayerProgress::levelAttemptNum, engine::Counter{1}},
        engine::Field{"seenRuleCards", &PlayerProgress::seenRuleCards},
        engine::Field{"levelStars", &PlayerProgress::levelStars,
                      SavedCounts{.max = kMaxStars, .maxCount = kMaxRecordedLevels}},
        engine::Field{"levelBestCoins", &PlayerProgress::levelBestCoins,
                      SavedCounts{.max = kMaxLevelCoins, .maxCount = kMaxRecordedLevels}},
        engine::Field{"ownedThemes", &PlayerProgress::ownedThemes, SavedNames{}},
        engine::Field{"chosenTheme", &PlayerProgress::chosenTheme, ShortName{}},
        engine::Field{"hints", &PlayerProgress::hints, engine::Int{0, kMaxHints}},
        engine::Field{"dailyDay", &PlayerProgress::dailyDay, engine::Int{0, kLastDay}},
        engine::Field{"dailyBestCoins", &PlayerProgress::dailyBestCoins,
                      engine::Int{0, kMaxLevelCoins}},
        engine::Field{"dailyBestStars", &PlayerProgress::dailyBestStars, engine::Int{0, kMaxStars}},
        engine::Field{"dailyStreak", &PlayerProgress::dailyStreak, engine::Int{0, kLastDay}},
    };

    // Wide enough for the number after the last int level (a save may hold that one).
    int64_t GUILevel() const { return int64_t{Level} + 1; }
    int64_t NextGUILevel() const { return int64_t{Level} + 2; }
    void FillData();
    // No bound but the int range: the sum saturates instead of wrapping.
    void AddCoins(int newCoins);
    // Never below 0.
    void SpendCoins(int c);
    // The win and attempt counters, raised by one without passing the int range.
    void CountWin();
    void CountAttempt();

    // The stars and best coins of a 0-based level (0 when never won or not recorded).
    int StarsOf(int64_t level) const;
    int BestCoinsOf(int64_t level) const;
    // Keeps the better of what is stored and this game's stars and coins.
    void RecordLevelResult(int64_t level, int stars, int coins);
    bool OwnsTheme(const std::string& name) const;

    bool operator==(const PlayerProgress&) const = default;
};

// The save file's JSON object: the saved keys in field-list order.
engine::Json ProgressToJson(const PlayerProgress& progress);
// Reads a saved object. A missing key, or a value of the wrong kind (a text where a number
// belongs, a fraction or an out-of-range number for an int field), keeps the fresh value of
// that key, except that Level and levelAttemptNum saturate at the int range and never read
// below 0 and 1; unknown keys are ignored. appQuitDateTime is rebuilt from appQuitTime.
void ProgressFromJson(const engine::Json& json, PlayerProgress& progress);

}  // namespace game
