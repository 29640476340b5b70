// Block: one block of the tower, the component of the block template. It carries its record
// (shared with the tower's dealt list and the dice), the floor that last received it, and
// its physics body, kinematic while the tower stands. It leaves the model when taken and is
// destroyed when its slide-out ends; when the tower falls it becomes a free body.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "game/core/block_data.h"

namespace engine {
class RigidBody;
class BoxCollider;
class ParticleSystem;
}  // namespace engine

namespace game {

class Floor;

class Block : public engine::Component {
  public:
    // Keeps the record and the floor, shows the look, and makes the body kinematic.
    void SetupBlock(BlockDataPtr _blockData, Floor* _floor);
    void SetKinematic(bool v);
    // Touch rays pass through the block from now on.
    void RemoveCollider();
    void DestroyMe();
    // Drops to the level of the floor that now lists it; the last block of a move
    // announces the end of the drops shortly before it lands.
    void StartFallAnimation(bool lastAnim);
    // The refusal shake: a short jerk along the block's right axis and back to rest, with the
    // failure haptic. A new refusal first snaps a running shake to its end.
    void WrongInputAnim();

    BlockDataPtr blockData;
    engine::Ref<Floor> currentFloor;
    // The block's number in its tower's build order, its id on the tower's board; -1 for a
    // block no tower built.
    int id = -1;
    // Told each block record SetupBlock keeps: the block's look (game/tower_view) hooks itself
    // here when it wakes, so the model knows nothing of its view.
    std::function<void(const BlockDataPtr&)> onSetup;
    // Set by the template: the effect played when a fall ends (may be null).
    engine::Ref<engine::ParticleSystem> fallVFX;
    // The running refusal shake, if any.
    engine::Sequence wrongInputSeq;

  private:
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Ref<engine::BoxCollider> collider;
};

}  // namespace game
