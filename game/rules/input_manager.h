// InputManager: turns presses of the first touch into OnInputStart / OnInputEnd on the bus and
// switches the touch action set off and on as LockInput messages and game states demand. The
// set starts disabled, so nothing is delivered before the first unlock (entering Gameplay).
// One component in the scene; its action set lives as long as it does.
#pragma once

#include <memory>

#include "engine/input/touch_controls.h"
#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"

namespace game {

class InputManager : public engine::Component {
  public:
    void LockInput(bool _lockInput);
    void OnGameStatePreChange(GameState newGameState, GameState previousGameState);

    std::unique_ptr<engine::TouchControls> controls;
    bool primaryInputDown = false;
    bool lockInput = false;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void PrimaryTouchStart(engine::InputAction&);
    void PrimaryTouchEnd(engine::InputAction&);

    BusSubscriptions subscriptions_;
    engine::InputAction::HandlerId startHandler_ = 0;
    engine::InputAction::HandlerId endHandler_ = 0;
};

}  // namespace game
