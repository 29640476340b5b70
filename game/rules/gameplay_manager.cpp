#include "game/rules/gameplay_manager.h"

#include "engine/scene/scene.h"

namespace game {

void GameplayManager::SetupGameplay(DiceGameplayType) {
    // The old rules must not hear the new level.
    if (gameplayDice) engine::Destroy(gameplayDice.get());
    gameplayDice.Reset();
}

}  // namespace game
