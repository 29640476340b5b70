// DiceCameraSetup: switches the dice camera on when play starts and off when a level ends.
// One component of the dice presentation, on an object of its own (not the camera's, which it
// switches off).
#pragma once

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"

namespace engine {
class GameObject;
}

namespace game {

class DiceCameraSetup : public engine::Component {
  public:
    // Gameplay: on; GameOverWin and GameOverLose: off; other states leave it.
    void OnGameStatePreChange(GameState newGameState, GameState previousGameState);
    void DiceCameraActive(bool active);

    engine::Ref<engine::GameObject> DiceCameraGO;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    BusSubscriptions subscriptions;
};

}  // namespace game
