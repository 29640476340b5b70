// GameplayManager: the block selection flow, the adapter between input and the level's match.
// It installs the level's rule component on its own object, holds the one input gate, and
// carries out every move: a pull (lock input, take the block out of the tower, announce it,
// slide it out, later hand over to gravity, which opens input again), a chest tap and a bought
// re-throw. Each move's MoveResult goes to the game manager's purse and out as MoveMade.
// One component in the scene; it keeps the current tower and level between moves.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/block_data.h"
#include "game/core/level_so.h"
#include "game/model/move_result.h"
#include "game/model/ways_out.h"

namespace game {

class Block;
class Tower;
class GameplayDice;
class InputManager;
class Match;
class Treasure;

class GameplayManager : public engine::Component {
  public:
    // Replaces the installed rule component by a fresh one of the variant, active at once.
    // An unknown variant installs nothing, and every tap is then refused.
    void SetupGameplay(DiceGameplayType diceGameplayType);

    // The one input gate: a tap may start a move now. Open while input is delivered (the
    // input manager: in Gameplay, between moves), no move is under way, the dice the player
    // sees are the ones that judge, and the match is not decided. The state hook reads this.
    bool MayStartMove() const;
    // A tap on the chest: wins when the match says it is unlocked.
    void OnChestTapped(Treasure* treasure);
    // The HUD's re-throw button: buys a new throw when the match sells one and the coins
    // cover it; false when nothing was bought.
    bool BuyReThrow();
    // The level's match, as the tower stands now; null between levels.
    const Match* match() const;
    // A re-throw can be bought and pressed now.
    bool ReThrowForSale() const;
    // The ways out the match offers now, with the purse as it is.
    WaysOut WaysOutNow() const;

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
    // Pays or takes the move's coins (the game manager saves) and sends MoveMade.
    void Settle(const MoveResult& result);
    mutable engine::Ref<InputManager> input_;

    // Set when a move locks input, cleared when input is unlocked or a new tower arrives. Taps
    // that slip through meanwhile (several in one frame) are dropped.
    bool moveInProgress = false;
};

}  // namespace game
