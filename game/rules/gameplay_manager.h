// GameplayManager: the block selection flow. It installs the level's rule component on its
// own object and carries out allowed moves. One component in the scene.
#pragma once

#include "engine/scene/component.h"
#include "game/level/block_data.h"

namespace game {

class GameplayManager : public engine::Component {
  public:
    // Replaces the installed rule component by a fresh one of the variant, active at once.
    // A variant without rules yet installs nothing.
    void SetupGameplay(DiceGameplayType diceGameplayType);

    engine::Ref<engine::Component> gameplayDice;
};

}  // namespace game
