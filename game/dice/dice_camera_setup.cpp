/*
 * Switches the dice camera's object on or off ahead of a game state change, listening only between
 * OnEnable and OnDisable.
 */
#include "game/dice/dice_camera_setup.h"

#include "engine/scene/game_object.h"

namespace game {

void DiceCameraSetup::OnEnable() {
    subscriptions.Add<Message::PreGameStateChange>(this, &DiceCameraSetup::OnGameStatePreChange);
}

void DiceCameraSetup::OnDisable() {
    subscriptions.Clear();
}

void DiceCameraSetup::OnGameStatePreChange(GameState newGameState, GameState) {
    if (newGameState == GameState::Gameplay) DiceCameraActive(true);
    if (newGameState == GameState::GameOverWin || newGameState == GameState::GameOverLose)
        DiceCameraActive(false);
}

void DiceCameraSetup::DiceCameraActive(bool active) {
    // With no camera object set, the switch does nothing.
    if (DiceCameraGO) DiceCameraGO->SetActive(active);
}

}  // namespace game
