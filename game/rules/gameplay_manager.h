// GameplayManager: the block selection flow. It installs the level's rule component on its
// own object and carries out allowed moves: lock input, take the block out of the tower model,
// announce it, slide the block out, and later hand over to gravity, which opens input again.
// One component in the scene; it keeps the current tower and level between moves.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/block_data.h"
#include "game/core/level_so.h"

namespace game {

class Block;
class Tower;
class GameplayDice;

class GameplayManager : public engine::Component {
  public:
    // Replaces the installed rule component by a fresh one of the variant, active at once.
    // An unknown variant installs nothing, and every tap is then refused.
    void SetupGameplay(DiceGameplayType diceGameplayType);

    engine::Ref<Tower> currentTower;
    LevelSOPtr currentLevelSO;
    engine::Ref<GameplayDice> gameplayDice;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    BusSubscriptions subscriptions_;
    void OnBlockSelected(engine::Ref<Block> _block, glm::vec3 _hitPoint);
    void OnTowerReady(engine::Ref<Tower> _tower);
    void OnLevelReady(LevelSOPtr _levelSO);
    void OnLockInput(bool _lockInput);
    // The block stands in the current tower: listed by a floor of it, and not being destroyed.
    bool IsStanding(Block* block) const;

    // Set when a move locks input, cleared when input is unlocked or a new tower arrives. Taps
    // that slip through meanwhile (several in one frame) are dropped.
    bool moveInProgress = false;
};

}  // namespace game
