// TowerAnimator: shakes the tower after every move. On a new tower it hangs the floors from
// each other, bottom to top, and the chest from the top floor, so a floor carries everything
// above it; the floors run the shake and the idle sway themselves. One component in the scene.
// A fallen tower is left to physics: its floors stop where they stand and later shake
// messages of that level move nothing.
#pragma once

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/block_data.h"

namespace game {

class Tower;

class TowerAnimator : public engine::Component {
  public:
    void OnTowerReady(engine::Ref<Tower> _tower);
    void OnTowerSmallShake();
    void OnGravitationAnimDone();
    void OnTowerFall(bool fall);

    // Starts the shake on every floor, bottom first.
    void AnimateTower(BlockOrientation _blockOrientation, float angle);
    // Starts the idle sway on every floor, bottom first.
    void AnimateTowerIdle();

    // Designer tools.
    void DEV_Animate_X();
    void DEV_Animate_Z();
    void DEV_AnimateIdle_X();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<Tower> currentTower;
    // Every shake in play turns about world z; only DEV_Animate_Z turns about x.
    BlockOrientation blockOrientation = BlockOrientation::_X;
    bool towerFallen = false;
    BusSubscriptions subscriptions;
};

}  // namespace game
