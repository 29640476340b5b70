/*
 * Forwards the primary touch to the bus as OnInputStart and OnInputEnd, and switches the touch
 * controls on and off. Locks come from two sides, LockInput messages and game state changes, and
 * both end in the same method, so the latest one wins. GameplayManager reads whether these
 * controls are enabled before it lets a move start.
 */
#include "game/rules/input_manager.h"

#include <glm/vec2.hpp>

namespace game {

void InputManager::Awake() {
    // Has to exist before OnEnable, which attaches its handlers to it.
    controls = std::make_unique<engine::TouchControls>();
}

void InputManager::OnEnable() {
    // Attached on every activation (not only at creation), so a re-enabled manager still hears.
    engine::InputAction& contact = controls->Touch.PrimaryTouchContact;
    // The handlers capture this, so their ids are kept for OnDisable to detach them.
    startHandler_ = contact.AddStarted([this](engine::InputAction& a) { PrimaryTouchStart(a); });
    endHandler_ = contact.AddCanceled([this](engine::InputAction& a) { PrimaryTouchEnd(a); });
    subscriptions_.Add<Message::PreGameStateChange>(this, &InputManager::OnGameStatePreChange);
    subscriptions_.Add<Message::LockInput>(this, &InputManager::LockInput);
}

void InputManager::OnDisable() {
    subscriptions_.Clear();
    controls->Touch.PrimaryTouchContact.RemoveHandler(startHandler_);
    controls->Touch.PrimaryTouchContact.RemoveHandler(endHandler_);
}

void InputManager::PrimaryTouchStart(engine::InputAction&) {
    primaryInputDown = true;
    glm::vec2 position = controls->Touch.PrimaryFingerPosition.ReadValue();
    Bus<Message::OnInputStart>::Broadcast(position);
}

void InputManager::PrimaryTouchEnd(engine::InputAction&) {
    // An end is forwarded only after a start, and only once for it.
    if (!primaryInputDown) return;
    primaryInputDown = false;
    glm::vec2 position = controls->Touch.PrimaryFingerPosition.ReadValue();
    Bus<Message::OnInputEnd>::Broadcast(position);
}

void InputManager::LockInput(bool _lockInput) {
    lockInput = _lockInput;
    if (_lockInput)
        controls->Disable();
    else
        controls->Enable();
}

void InputManager::OnGameStatePreChange(GameState newGameState, GameState) {
    switch (newGameState) {
        case GameState::Gameplay:
            LockInput(false);
            break;
        case GameState::Menu:
        case GameState::GameOverWin:
        case GameState::GameOverLose:
            LockInput(true);
            break;
        // Other states leave the lock as it was.
        default:
            break;
    }
}

}  // namespace game
