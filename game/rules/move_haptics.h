// MoveHaptics: the vibrations of play, one component in the scene. A light tap for a block
// pulled and for the drops of a move landing, the strong buzz for a tower that falls, and a
// light tap when a level is won. A refused tap buzzes from the block's own shake.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"

namespace game {

class Block;

class MoveHaptics : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnBlockRemoved(engine::Ref<Block> _block, glm::vec3 _hitPoint);
    void OnGravitationAnimDone();
    void OnTowerFall(bool fall);
    void OnGameStatePreChange(GameState newGameState, GameState previousGameState);

    BusSubscriptions subscriptions;
};

}  // namespace game
