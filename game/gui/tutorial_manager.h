// TutorialManager: the first level's tutorial. It sits in the scene from the start (so on the
// bus it hears every removal before any HUD does), opens the Tutorial overlay when the first
// level enters Gameplay, steps it on as blocks are removed, closes it when the state moves on,
// and removes itself for the rest of the run once a later level is played. Its last hint
// comes once the chest has opened (not before, however many blocks have gone), pointing at it.
// Nothing of it is saved.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"

namespace game {

class Block;
class Tower;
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
    // Shows the last hint, the open chest's, with the hand on the chest; once per attempt.
    void StartStep3();

    int removalsCounted() const { return blockCounter; }
    TutorialScreen* screen() const { return tutorialScreen.get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnTowerReady(engine::Ref<Tower> tower);
    bool ChestOpen() const;

    int blockCounter = 0;
    bool step3Shown_ = false;
    engine::Ref<Tower> tower_;
    engine::Ref<TutorialScreen> tutorialScreen;
    BusSubscriptions subscriptions_;
};

}  // namespace game
