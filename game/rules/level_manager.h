// LevelManager: turns the player's progress into a playable level when the game enters
// PreGameplay (picks the level, installs its rules, replaces the tower, deals colours and
// shapes) and turns the outcome of each fall check into a loss or a win. One component in
// the scene for the whole game; it reacts only while active.
#pragma once

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"
#include "game/core/level_so.h"

namespace game {

class Tower;
class GameplayManager;

class LevelManager : public engine::Component {
  public:
    engine::Ref<GameplayManager> gameplayManager;
    LevelSOPtr CurrentLevelSO;
    engine::Ref<Tower> CurrentTower;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    BusSubscriptions subscriptions_;
    void PostGameStateChange(GameState _gameState, GameState _prev);
    void OnTowerFall(bool fall);
    void GenerateLevel();
    void DestroyPrevLevel();
    void BuildTower();
    void RandomizeBlocks();
    void CheckForLevelWin();
};

}  // namespace game
