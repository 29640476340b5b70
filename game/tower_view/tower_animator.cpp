/*
 * Links a new tower's floors into a chain and passes shake requests on to them until the tower
 * falls. OnTowerReady stores the tower that the other handlers use and clears towerFallen;
 * OnTowerFall sets it, after which AnimateTower and AnimateTowerIdle do nothing until the next
 * tower arrives.
 */
#include "game/tower_view/tower_animator.h"

#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "game/core/gameplay_configuration.h"
#include "engine/tween/tweens.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"

namespace game {

void TowerAnimator::OnEnable() {
    subscriptions.Add<Message::OnTowerReady>(this, &TowerAnimator::OnTowerReady);
    subscriptions.Add<Message::OnTowerSmallShake>(this, &TowerAnimator::OnTowerSmallShake);
    subscriptions.Add<Message::OnGravitationAnimDone>(this, &TowerAnimator::OnGravitationAnimDone);
    subscriptions.Add<Message::OnTowerFall>(this, &TowerAnimator::OnTowerFall);
}

void TowerAnimator::OnDisable() {
    subscriptions.Clear();
}

void TowerAnimator::OnTowerReady(engine::Ref<Tower> _tower) {
    currentTower = _tower;
    towerFallen = false;
    Tower* tower = currentTower.get();
    if (!tower) return;
    // With three floors, floor 1 goes under floor 0 and floor 2 under floor 1, then the chest
    // under floor 2. Every floor must exist by now, as none is checked for null here.
    for (int i = 0; i + 1 < tower->floorCount(); ++i)
        tower->floor(i + 1)->transform()->SetParent(tower->floor(i)->transform(), true);
    // The floor count is tested because back() on an empty list is undefined.
    if (tower->treasure && tower->floorCount() > 0)
        tower->treasure->transform()->SetParent(tower->AllFloors.back()->transform(), true);
}

// Differs from OnGravitationAnimDone only in the configured angle: this one takes
// shakeRemoveAngle, the other shakeFallAngle.
void TowerAnimator::OnTowerSmallShake() {
    AnimateTower(blockOrientation, GameplayConfiguration::instance().shakeRemoveAngle);
    engine::Log::Info("SHake - OnTowerSmallShake");
}

void TowerAnimator::OnGravitationAnimDone() {
    AnimateTower(blockOrientation, GameplayConfiguration::instance().shakeFallAngle);
    engine::Log::Info("SHake - OnGravitationAnimDone");
}

void TowerAnimator::OnTowerFall(bool fall) {
    // A check that found the tower standing changes nothing, and a repeated fall message is
    // ignored.
    if (!fall || towerFallen) return;
    // The blocks are free bodies now: a swaying floor would drag its children along.
    towerFallen = true;
    if (Tower* tower = currentTower.get())
        for (const auto& floor : tower->AllFloors) {
            if (!floor) continue;
            floor->StopShaking();
            // A drop still playing would carry its block into the one below: the bodies take
            // over from where the blocks are.
            for (Block* block : floor->Blocks())
                if (block) engine::Tweens::KillTweensOf(block->transform());
        }
}

// Does nothing before the first tower, after the tower is gone or once it has fallen; empty floor
// entries are skipped.
void TowerAnimator::AnimateTower(BlockOrientation _blockOrientation, float angle) {
    Tower* tower = currentTower.get();
    if (!tower || towerFallen) return;
    for (const auto& floor : tower->AllFloors)
        if (floor) floor->AnimateShaking(_blockOrientation, angle);
}

void TowerAnimator::AnimateTowerIdle() {
    Tower* tower = currentTower.get();
    if (!tower || towerFallen) return;
    for (const auto& floor : tower->AllFloors)
        if (floor) floor->AnimateShakingIdle();
}

void TowerAnimator::DEV_Animate_X() {
    AnimateTower(BlockOrientation::_X, GameplayConfiguration::instance().shakeFallAngle);
}

void TowerAnimator::DEV_Animate_Z() {
    AnimateTower(BlockOrientation::_Z, GameplayConfiguration::instance().shakeFallAngle);
}

// The idle sway takes neither axis nor angle, so this simply forwards to AnimateTowerIdle.
void TowerAnimator::DEV_AnimateIdle_X() {
    AnimateTowerIdle();
}

}  // namespace game
