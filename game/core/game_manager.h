// GameManager: the scene's single long-lived component that owns the game state, the player's
// record (Progress) and the level funnel. Every state change is broadcast on the bus before
// (PreGameStateChange) and after (PostGameStateChange) it is stored. It loads the record when
// created, saves it on a win, on a pause and on quit, and asks for 60 frames per second.
// A second GameManager in a scene removes its own object when it is created.
#pragma once

#include <string>

#include "engine/platform/events/app_events.h"
#include "engine/time/routine.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"
#include "game/core/level_so.h"
#include "game/core/level_stars.h"
#include "game/core/player_progress.h"
#include "game/core/singleton_behaviour.h"

namespace game {

// Which level is being played: the player's current one, a won one again from the map (the
// current level stays where it is), or the level of the day.
enum class PlayMode { Current, Replay, Daily };

// How a won level was rated, for the win card.
struct WinRating {
    int stars = 0;      // this game's, 1 to 3
    int bestStars = 0;  // the best so far, this game included
    int bestCoins = 0;  // likewise
    bool newBest = false;  // this game beat the stored stars or coins
};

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
    // The combo bonus the level has paid so far (Reroll levels), and the bonus of the combo
    // just announced (0 when that count pays none); back to 0 at each level start.
    int ComboBonusPaid = 0;
    int LastComboBonus = 0;
    // The rating of the last win, set before the GameOverWin change.
    WinRating LastWin;

    PlayMode Mode() const { return mode_; }
    // The 0-based number of the level being played (the current one, or the one replayed);
    // -1 for the level of the day.
    int64_t PlayedLevel() const;
    // The level of the day being played; null unless Mode() is Daily.
    const LevelSOPtr& DailyLevel() const { return dailyLevel_; }
    // Plays level `level` (0-based): the current one, or a won one again. A later level is
    // locked: false, and nothing changes.
    bool PlayLevel(int64_t level);
    // Plays `level` as the level of the day (counts the day's streak).
    void PlayDaily(LevelSOPtr level);
    // After a win: the next level in the player's own order (a replay or the daily goes back
    // to the current level).
    void ContinueAfterWin();
    // The chest was opened on floor `floor` of a level whose chest unlocks at `unlockFloor`.
    void NoteChestOpened(int floor, int unlockFloor);
    // The next win came from reaching the winning block count.
    void NoteBlockCountWin() { winAtBlockCount_ = true; }
    // Spends one hint and saves; false when none is left.
    bool SpendHint();
    // The shop: buys a theme (kept after a reload, and shown at once) or a pack of hints, and
    // saves. False, with nothing spent, when the coins do not cover the price, the theme is
    // unknown or already owned.
    bool BuyTheme(const std::string& name);
    bool BuyHints();
    // Shows an owned theme (or the base look, ""), and saves; false for a theme not owned.
    bool ChooseTheme(const std::string& name);
    // A combo count announced by the rules: pays its milestone's bonus the first time this
    // level reaches it, through PayCoins.
    void OnCombo(int combo);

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

    void RecordWin();

    BusSubscriptions subscriptions_;
    PlayMode mode_ = PlayMode::Current;
    int64_t replayLevel_ = 0;
    LevelSOPtr dailyLevel_;
    int highestComboPaid_ = 0;
    bool winAtBlockCount_ = false;
    int chestFloor_ = -1;
    int chestUnlockFloor_ = 0;
    game::GameState _previousGameState = GameState::SplashScreen;
    game::GameState _gameState = GameState::SplashScreen;
    engine::AppEvents::Id pauseHandler_ = 0;
    engine::AppEvents::Id quitHandler_ = 0;
    float waitingSince_ = -1.0f;  // unscaled seconds since a save waits for its flush; -1: none
};

}  // namespace game
