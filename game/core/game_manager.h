// GameManager: the scene's single long-lived component that owns the game state, the player's
// record (Progress) and the level funnel. Every state change is broadcast on the bus before
// (PreGameStateChange) and after (PostGameStateChange) it is stored. It loads the record when
// created, saves it on a win, on a pause and on quit, and asks for 60 frames per second.
// A second GameManager in a scene removes its own object when it is created.
#pragma once

#include "engine/platform/events/app_events.h"
#include "engine/time/routine.h"
#include "game/core/game_state.h"
#include "game/core/player_progress.h"
#include "game/core/singleton_behaviour.h"

namespace game {

// How a level was lost: the tower fell, or (double coding) the two dice left name no block.
enum class LevelLoss { TowerFell, NoMoveLeft };

class GameManager : public SingletonBehaviour<GameManager> {
  public:
    static constexpr int kTargetFrameRate = 60;

    // The player's record; other components read and change it through instance().Progress.
    PlayerProgress Progress;
    // True while the dice are being thrown (set by the dice presentation); not saved.
    bool ThrowAnimInProgress = false;
    // What the level being played has paid so far, for the win card; back to 0 at each level
    // start. ChestCoinsPaid stays 0 until the chest is collected (a chest pays at least 10);
    // ChestOpened says whether it had unlocked by then (a count win collects a shut one too).
    int LevelCoinsPaid = 0;
    int ChestCoinsPaid = 0;
    bool ChestOpened = false;
    // The record's coins when the level being played started: the level's net gain is the
    // record's change since, re-throws bought included.
    int LevelStartCoins = 0;
    // Why the last level was lost, for the lose card; set before the GameOverLose change.
    LevelLoss LastLoss = LevelLoss::TowerFell;

    game::GameState GameState() const { return _gameState; }
    game::GameState PreviousGameState() const { return _previousGameState; }

    // Starts the level start routine: PreGameplay at once, Gameplay one frame later.
    void StartLevel();
    // Gives up the current level (restart event, attempt + 1, GameOverLose) and starts it again.
    void RestartLevel();
    // GameOverWin, complete event, next level, attempt back to 1, and a save.
    void OnLevelWin();
    // GameOverLose; unless it is a restart, the fail event and attempt + 1. No save.
    void OnLevelLose(bool isRestart, LevelLoss why = LevelLoss::TowerFell);
    // Pays coins into the record and saves it at once, so that no coin the player saw paid is
    // lost however the process ends. PayChest also notes them as the chest's.
    void PayCoins(int coins);
    void PayChest(int coins, bool opened = true);
    // A move's coins: paid when positive, spent (never below zero) when negative; saved at
    // once either way.
    void SettleCoins(int delta);
    void GoToMenu();
    // Whether this level teaches the game: the first level of the list, unless a designer's
    // level is played in its place.
    bool TutorialLevel() const;
    // Saves Progress; a failed write is logged and play goes on. The save is whole and in
    // place at once (a killed process loses nothing); its flush to the device waits for
    // FlushSaves.
    void UpdateProgress();
    // Flushes the saves to the device: at a level's end, on pause, on quit, and from Update
    // once a save has waited kFlushEverySeconds (with every save made meanwhile), so a power
    // cut costs at most the last few seconds of play.
    void FlushSaves();
    static constexpr float kFlushEverySeconds = 3.0f;

    // The level start routine itself; the win and lose screens start it on this component.
    engine::Routine LevelStartRoutine();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void SetGameState(game::GameState value);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    void SaveQuitTime();

    game::GameState _previousGameState = GameState::SplashScreen;
    game::GameState _gameState = GameState::SplashScreen;
    engine::AppEvents::Id pauseHandler_ = 0;
    engine::AppEvents::Id quitHandler_ = 0;
    float waitingSince_ = -1.0f;  // unscaled seconds since a save waits for its flush; -1: none
};

}  // namespace game
