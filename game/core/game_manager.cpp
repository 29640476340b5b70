/*
 * Turns play events into state broadcasts, changes to the player's record, and saves. Payouts and
 * wins change the record in memory, UpdateProgress writes it, and FlushSaves later pushes the
 * write to the device. Update times that flush during play, while level ends, pause and quit flush
 * directly. What listeners may read, such as the reason for a loss or the level's counters, is set
 * before the state change is broadcast.
 */
#include "game/core/game_manager.h"

#include <cmath>

#include "engine/platform/files/device_flush.h"
#include "engine/platform/system/clock.h"
#include "engine/platform/system/log.h"
#include "engine/time/runtime.h"
#include "game/core/levels_configuration.h"
#include "game/core/message.h"
#include "game/core/bus.h"
#include "game/core/player_progress_helper.h"
#include "game/core/vela_analitics_manager.h"

namespace game {

void GameManager::Awake() {
    if (&instance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Progress = PlayerProgressHelper::ReadPlayerProgress<PlayerProgress>();
    // Derived from the minute count just read, so it must follow the read.
    Progress.appQuitDateTime = engine::Clock::FromMinutesSince0001(Progress.appQuitTime);
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::OnEnable() {
    pauseHandler_ = engine::AppEvents::OnPause([this](bool paused) { OnApplicationPause(paused); });
    quitHandler_ = engine::AppEvents::OnQuit([this] { OnApplicationQuit(); });
}

void GameManager::OnDisable() {
    engine::AppEvents::Remove(pauseHandler_);
    engine::AppEvents::Remove(quitHandler_);
    pauseHandler_ = quitHandler_ = 0;
}

void GameManager::Start() {
    // The first pair of broadcasts carries (Menu, Menu), not (Menu, SplashScreen).
    _gameState = GameState::Menu;
    SetGameState(GameState::Menu);
    VelaAnaliticsManager::instance().GameStart();
    // The routine runs to its first wait at once, so the state leaves Menu for PreGameplay within
    // this Start.
    StartLevel();
}

void GameManager::SetGameState(game::GameState value) {
    // Taken before the first broadcast so both carry the same pair. During the first, GameState()
    // still gives the old state; during the second, the new one.
    _previousGameState = _gameState;
    Bus<Message::PreGameStateChange>::Broadcast(value, _previousGameState);
    _gameState = value;
    Bus<Message::PostGameStateChange>::Broadcast(value, _previousGameState);
}

engine::Routine GameManager::LevelStartRoutine() {
    LevelCoinsPaid = ChestCoinsPaid = 0;
    ChestOpened = false;
    LevelStartCoins = Progress.coins;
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
    // Counted here because OnLevelLose(true) returns before its own count, so a restart adds one
    // attempt, not two.
    Progress.CountAttempt();
    OnLevelLose(true);
    StartLevel();
}

void GameManager::OnLevelLose(bool isRestart, LevelLoss why) {
    LastLoss = why;
    SetGameState(GameState::GameOverLose);
    FlushSaves();  // the level's moves
    if (isRestart) return;
    VelaAnaliticsManager::instance().LevelFail();
    // No save follows, so the new count reaches the file with the next UpdateProgress.
    Progress.CountAttempt();
}

void GameManager::OnLevelWin() {
    SetGameState(GameState::GameOverWin);
    // Sent before the record moves on, while it still describes the level just won.
    VelaAnaliticsManager::instance().LevelComplete();
    Progress.CountWin();
    Progress.levelAttemptNum = 1;
    UpdateProgress();
    FlushSaves();
}

void GameManager::PayCoins(int coins) {
    Progress.AddCoins(coins);
    LevelCoinsPaid += coins;
    UpdateProgress();
}

void GameManager::SettleCoins(int delta) {
    // Spending leaves LevelCoinsPaid alone: +5 then -3 raises it by 5, but a record that can
    // afford it by only 2.
    if (delta > 0) return PayCoins(delta);
    if (delta == 0) return;
    Progress.SpendCoins(-delta);
    UpdateProgress();
}

void GameManager::PayChest(int coins, bool opened) {
    // Chest coins count in both totals: a chest of 10 raises ChestCoinsPaid and, through PayCoins,
    // LevelCoinsPaid by 10.
    ChestCoinsPaid += coins;
    ChestOpened = opened;
    PayCoins(coins);
}

void GameManager::GoToMenu() {
    SetGameState(GameState::Menu);
}

bool GameManager::TutorialLevel() const {
    return Progress.Level == 0 && !LevelsConfiguration::instance().useDevLevel;
}

void GameManager::UpdateProgress() {
    PlayerProgressHelper::SavePlayerProgress(Progress);
}

void GameManager::FlushSaves() {
    // Cleared before any return, so the next waiting save gets a full wait instead of an old start
    // time.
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
    // Only the first waiting frame sets the start: seen at 10.0, the flush comes on the first
    // frame from 13.0, however many saves follow.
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
    // Written first, so that the flush covers the quit time too.
    SaveQuitTime();
    FlushSaves();
}

void GameManager::OnApplicationQuit() {
    SaveQuitTime();
    FlushSaves();
}

}  // namespace game
