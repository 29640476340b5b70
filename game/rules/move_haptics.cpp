/*
 * Maps four bus messages to vibrations while the component is enabled; it keeps no state besides
 * its subscriptions.
 */
#include "game/rules/move_haptics.h"

#include "engine/platform/system/haptics.h"

namespace game {

void MoveHaptics::OnEnable() {
    subscriptions.Add<Message::OnBlockRemoved>(this, &MoveHaptics::OnBlockRemoved);
    subscriptions.Add<Message::OnGravitationAnimDone>(this, &MoveHaptics::OnGravitationAnimDone);
    subscriptions.Add<Message::OnTowerFall>(this, &MoveHaptics::OnTowerFall);
    subscriptions.Add<Message::PreGameStateChange>(this, &MoveHaptics::OnGameStatePreChange);
}

void MoveHaptics::OnDisable() {
    subscriptions.Clear();
}

void MoveHaptics::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {
    engine::Haptics::LightTap();
}

void MoveHaptics::OnGravitationAnimDone() {
    engine::Haptics::LightTap();
}

void MoveHaptics::OnTowerFall(bool fall) {
    // The message also arrives with false, when the tower has held, and that must stay silent.
    if (fall) engine::Haptics::Failure();
}

void MoveHaptics::OnGameStatePreChange(GameState newGameState, GameState) {
    // Only the win is felt here; a loss by a fall has its buzz from OnTowerFall.
    if (newGameState == GameState::GameOverWin) engine::Haptics::LightTap();
}

}  // namespace game
