// GameplayGravity: after a taken block has slid out, settles the model at once (loose blocks
// move floor by floor into the gaps below, in passes) and then plays the result: staggered
// fall animations, the chest sinking to the new top, the tower's fall check. It opens input
// again once both the move's outcome is decided and its last drop has landed. One component in
// the scene; every delayed step belongs to the tower of its move and does nothing once that
// tower has been replaced.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"
#include "game/physics/fall_data.h"

namespace game {

class Tower;

class GameplayGravity : public engine::Component {
  public:
    // The drop rule: may the block listed in floor `floorId` drop into the floor below?
    bool CanFall(int floorId, Block* block) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    BusSubscriptions subscriptions_;
    void OnTowerReady(engine::Ref<Tower> _tower);
    void OnBlockRemovedDone(engine::Ref<Block> _block);
    void MoveBlocks_DataOnly(const std::vector<FallData>& falls);
    void TreasureGravitationalFall(int fallsCount);
    void InitiateGravitationalFall(const std::vector<FallData>& falls);
    void Fall(const FallData& _fallData, bool lastAnim);
    void OnGravitationAnimDone();
    // Unlocks input when the move is over: checked, landed, and the level still in play.
    void ReleaseWhenSettled();
    // Whether a delayed step of a move on `moveTower` may still act: the tower is current.
    bool IsCurrent(const engine::Ref<Tower>& moveTower) const;

    engine::Ref<Tower> currentTower;
    // What the move under way still waits for. A tap before its fall and win check would be
    // judged on a tower whose outcome is not known yet.
    bool checkPending_ = false;
    bool dropsPending_ = false;
};

}  // namespace game
