#include "game/core/game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/files/device_flush.h"
#include "engine/platform/system/clock.h"
#include "engine/platform/system/log.h"
#include "engine/time/runtime.h"
#include "game/core/daily_level.h"
#include "game/core/levels_configuration.h"
#include "game/core/message.h"
#include "game/core/bus.h"
#include "game/core/player_progress_helper.h"
#include "game/core/rewards_configuration.h"
#include "game/core/theme_look.h"
#include "game/core/vela_analitics_manager.h"

namespace game {

void GameManager::Awake() {
    if (&instance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Progress = PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>();
    Progress.appQuitDateTime = engine::Clock::FromMinutesSince0001(Progress.appQuitTime);
    SetChosenTheme(Progress.chosenTheme);
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::OnEnable() {
    subscriptions_.Add<Message::OnCombo>(this, &GameManager::OnCombo);
    pauseHandler_ = engine::AppEvents::OnPause([this](bool paused) { OnApplicationPause(paused); });
    quitHandler_ = engine::AppEvents::OnQuit([this] { OnApplicationQuit(); });
}

void GameManager::OnDisable() {
    subscriptions_.Clear();
    engine::AppEvents::Remove(pauseHandler_);
    engine::AppEvents::Remove(quitHandler_);
    pauseHandler_ = quitHandler_ = 0;
}

void GameManager::Start() {
    // The first pair of broadcasts carries (Menu, Menu), not (Menu, SplashScreen).
    _gameState = GameState::Menu;
    SetGameState(GameState::Menu);
    VelaAnaliticsManager::instance().GameStart();
    StartLevel();
}

void GameManager::SetGameState(game::GameState value) {
    _previousGameState = _gameState;
    Bus<Message::PreGameStateChange>::Broadcast(value, _previousGameState);
    _gameState = value;
    Bus<Message::PostGameStateChange>::Broadcast(value, _previousGameState);
}

engine::Routine GameManager::LevelStartRoutine() {
    LevelCoinsPaid = ChestCoinsPaid = 0;
    ChestOpened = false;
    LevelStartCoins = Progress.coins;
    ComboBonusPaid = LastComboBonus = highestComboPaid_ = 0;
    winAtBlockCount_ = false;
    chestFloor_ = -1;
    SetGameState(GameState::PreGameplay);
    VelaAnaliticsManager::instance().LevelStart();
    co_await engine::NextFrame{};
    SetGameState(GameState::Gameplay);
}

void GameManager::StartLevel() {
    engine::StartRoutine(this, LevelStartRoutine());
}

void GameManager::RestartLevel() {
    VelaAnaliticsManager::instance().LevelRestart();
    if (mode_ == PlayMode::Current) Progress.CountAttempt();
    OnLevelLose(true);
    StartLevel();
}

void GameManager::OnLevelLose(bool isRestart, LevelLoss why) {
    LastLoss = why;
    SetGameState(GameState::GameOverLose);
    FlushSaves();  // the level's moves
    if (isRestart) return;
    VelaAnaliticsManager::instance().LevelFail();
    // Attempts count for the current level only: a replay or the daily leaves them alone.
    if (mode_ == PlayMode::Current) Progress.CountAttempt();
}

void GameManager::OnLevelWin() {
    RecordWin();
    SetGameState(GameState::GameOverWin);
    VelaAnaliticsManager::instance().LevelComplete();
    if (mode_ == PlayMode::Current) {
        Progress.CountWin();
        Progress.levelAttemptNum = 1;
    }
    UpdateProgress();
    FlushSaves();
}

void GameManager::RecordWin() {
    LevelWin win;
    win.atBlockCount = winAtBlockCount_;
    win.chestFloor = chestFloor_;
    win.unlockFloor = chestUnlockFloor_;
    WinRating rating;
    rating.stars = StarsFor(win, RewardsConfiguration::instance().StarDigFloors);
    if (mode_ == PlayMode::Daily) {
        const int today = LocalDayNumber();
        if (Progress.dailyDay != today) {
            // The streak was counted when the day's level started; a win past midnight
            // counts for the day it was started on.
            Progress.dailyBestCoins = Progress.dailyBestStars = 0;
        }
        rating.newBest =
            rating.stars > Progress.dailyBestStars || LevelCoinsPaid > Progress.dailyBestCoins;
        Progress.dailyBestStars = std::max(Progress.dailyBestStars, rating.stars);
        Progress.dailyBestCoins =
            std::max(Progress.dailyBestCoins,
                     std::clamp(LevelCoinsPaid, 0, PlayerProgress::kMaxLevelCoins));
        rating.bestStars = Progress.dailyBestStars;
        rating.bestCoins = Progress.dailyBestCoins;
    } else {
        const int64_t level = PlayedLevel();
        rating.newBest = rating.stars > Progress.StarsOf(level) ||
                         LevelCoinsPaid > Progress.BestCoinsOf(level);
        Progress.RecordLevelResult(level, rating.stars, LevelCoinsPaid);
        rating.bestStars = std::max(Progress.StarsOf(level), rating.stars);
        rating.bestCoins = std::max(Progress.BestCoinsOf(level), LevelCoinsPaid);
    }
    LastWin = rating;
}

int64_t GameManager::PlayedLevel() const {
    switch (mode_) {
        case PlayMode::Replay:
            return replayLevel_;
        case PlayMode::Daily:
            return -1;
        case PlayMode::Current:
            break;
    }
    return Progress.Level;
}

bool GameManager::PlayLevel(int64_t level) {
    if (level < 0 || level > Progress.Level) return false;
    mode_ = level == Progress.Level ? PlayMode::Current : PlayMode::Replay;
    replayLevel_ = level;
    dailyLevel_.reset();
    StartLevel();
    return true;
}

void GameManager::PlayDaily(LevelSOPtr level) {
    if (!level) return;
    const int today = LocalDayNumber();
    Progress.dailyStreak = NextDailyStreak(Progress.dailyDay, Progress.dailyStreak, today);
    if (Progress.dailyDay != today) Progress.dailyBestCoins = Progress.dailyBestStars = 0;
    Progress.dailyDay = std::clamp(today, 0, PlayerProgress::kLastDay);
    mode_ = PlayMode::Daily;
    dailyLevel_ = std::move(level);
    UpdateProgress();
    StartLevel();
}

void GameManager::ContinueAfterWin() {
    mode_ = PlayMode::Current;
    dailyLevel_.reset();
    StartLevel();
}

bool GameManager::SpendHint() {
    if (Progress.hints <= 0) return false;
    --Progress.hints;
    UpdateProgress();
    return true;
}

bool GameManager::BuyTheme(const std::string& name) {
    const ThemeSO* theme = RewardsConfiguration::instance().FindTheme(name);
    if (!theme || Progress.OwnsTheme(name) || theme->price == 0 ||
        Progress.coins < theme->price || Progress.ownedThemes.size() >= 64)
        return false;
    Progress.SpendCoins(theme->price);
    Progress.ownedThemes.push_back(name);
    Progress.chosenTheme = name;
    SetChosenTheme(name);
    UpdateProgress();
    Bus<Message::OnCoinUpdate>::Broadcast(true);
    Bus<Message::OnThemeChanged>::Broadcast();
    return true;
}

bool GameManager::BuyHints() {
    const RewardsConfiguration& rewards = RewardsConfiguration::instance();
    if (Progress.coins < rewards.HintPackPrice ||
        Progress.hints > PlayerProgress::kMaxHints - rewards.HintPackSize)
        return false;
    Progress.SpendCoins(rewards.HintPackPrice);
    Progress.hints += rewards.HintPackSize;
    UpdateProgress();
    Bus<Message::OnCoinUpdate>::Broadcast(true);
    return true;
}

bool GameManager::ChooseTheme(const std::string& name) {
    const ThemeSO* theme = RewardsConfiguration::instance().FindTheme(name);
    const bool free = name.empty() || (theme && theme->price == 0);
    if (!free && !(theme && Progress.OwnsTheme(name))) return false;
    Progress.chosenTheme = name;
    SetChosenTheme(name);
    UpdateProgress();
    Bus<Message::OnThemeChanged>::Broadcast();
    return true;
}

void GameManager::NoteChestOpened(int floor, int unlockFloor) {
    chestFloor_ = floor;
    chestUnlockFloor_ = unlockFloor;
}

void GameManager::OnCombo(int combo) {
    LastComboBonus = 0;
    // A milestone pays once a level: a combo built again after a paid re-throw pays nothing
    // for the counts already paid.
    if (combo <= highestComboPaid_ || _gameState != GameState::Gameplay) return;
    const int bonus = RewardsConfiguration::instance().ComboBonus(combo);
    if (bonus <= 0) return;
    highestComboPaid_ = combo;
    LastComboBonus = bonus;
    ComboBonusPaid += bonus;
    PayCoins(bonus);
}

void GameManager::PayCoins(int coins) {
    Progress.AddCoins(coins);
    LevelCoinsPaid += coins;
    UpdateProgress();
}

void GameManager::SettleCoins(int delta) {
    if (delta > 0) return PayCoins(delta);
    if (delta == 0) return;
    Progress.SpendCoins(-delta);
    UpdateProgress();
}

void GameManager::PayChest(int coins, bool opened) {
    ChestCoinsPaid += coins;
    ChestOpened = opened;
    PayCoins(coins);
}

void GameManager::GoToMenu() {
    SetGameState(GameState::Menu);
}

bool GameManager::TutorialLevel() const {
    return Progress.Level == 0 && mode_ == PlayMode::Current &&
           !LevelsConfiguration::instance().useDevLevel;
}

void GameManager::UpdateProgress() {
    PlayerProgressHelper::SavePlayerProgress(Progress);
}

void GameManager::FlushSaves() {
    waitingSince_ = -1.0f;
    if (!engine::DeviceFlush::Pending()) return;
    if (!engine::DeviceFlush::Flush())
        engine::Log::Error("progress saved but not flushed to the device");
}

void GameManager::Update() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime || !engine::DeviceFlush::Pending()) return;
    // The moves of the next few seconds join the one that started the wait: one flush for all.
    const float now = runtime->time().unscaledTime;
    if (waitingSince_ < 0.0f) waitingSince_ = now;
    if (now - waitingSince_ >= kFlushEverySeconds) FlushSaves();
}

void GameManager::SaveQuitTime() {
    const double now = engine::Clock::LocalMinutesSince0001();
    // A quit or pause within a minute of the quit time on record, with nothing else changed
    // since it was saved, keeps that record: the file stays right to the minute, and a quick
    // quit writes and syncs nothing.
    PlayerProgress kept = Progress;
    if (std::abs(now - kept.appQuitTime) < 1.0 && PlayerProgressHelper::IsSaved(kept)) return;
    Progress.appQuitTime = now;
    UpdateProgress();
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveQuitTime();
    FlushSaves();
}

void GameManager::OnApplicationQuit() {
    SaveQuitTime();
    FlushSaves();
}

}  // namespace game
