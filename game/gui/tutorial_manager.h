// TutorialManager: the first level's tutorial. It sits in the scene from the start (so on the
// bus it hears every removal before any HUD does), opens the Tutorial overlay when the first
// level enters Gameplay, steps it on as blocks are removed, closes it when the state moves on,
// and removes itself for the rest of the run once a later level is played. Nothing of it is
// saved.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"

namespace game {

class Block;
class TutorialScreen;

class TutorialManager : public engine::Component {
  public:
    // Designer values. The dice camera's set-up, which no operation uses.
    engine::Ref<engine::Component> diceCameraSetup;
    // The overlay opens only when this is 0; nothing changes it.
    int tutrialStep = 0;

    void OnGameStatePreChange(GameState newGameState, GameState previousGameState);
    void OnBlockRemoved(engine::Ref<Block> _block, glm::vec3 _hitPoint);
    // Opens the overlay when tutrialStep is 0 (nothing calls it).
    void StartTutorial();
    void StartStep1();
    void StartStep2();
    void StartStep3();

    int removalsCounted() const { return blockCounter; }
    TutorialScreen* screen() const { return tutorialScreen.get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int blockCounter = 0;
    engine::Ref<TutorialScreen> tutorialScreen;
    BusSubscriptions subscriptions_;
};

}  // namespace game
