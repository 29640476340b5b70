// Treasure: the chest on top of the tower, the component of each level's chest template.
// It counts the floors still to lose before it unlocks, grows as the tower gets low, unlocks
// once, and on collection announces its payout a little later. It moves only by code until
// the tower falls; then it is a free body. Made by its tower (Tower::CreateTreasureOnTop), it
// finds that tower when it wakes: it registers there and counts for the tower's level.
// Destroyed with its tower.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class RigidBody;
class Animator;
class ParticleSystem;
class Label;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Treasure : public engine::Component {
  public:
    void Setup(int _currentFloor, int _treasureUnlockFloor);
    // The tower is now this many floors high.
    void UpdateCurrentFloor(int _currentFloor);
    void SetKinematic(bool v);
    // Opens the chest; the payout message follows after coinSpawnDelay.
    void CollectTreasure();
    void FallParticle();

    int currentFloorValue() const { return currentFloor; }
    int treasureUnlockFloorValue() const { return treasureUnlockFloor; }

    bool isTreasureClickable = false;

    // Designer values, set by the chest template.
    engine::Ref<engine::Animator> chestAnimator;
    engine::Ref<engine::Transform> coinsSpawnTR;
    float coinSpawnDelay = 1.0f;
    engine::Ref<engine::ParticleSystem> fallVFX;
    engine::Ref<engine::GameObject> floorCounterGO;
    engine::Ref<engine::Label> floorCounterText;
    engine::Ref<engine::GameObject> lockGO;
    float lockDelay = 0.0f;
    engine::Ease ScaleEase = engine::Ease::Unset;
    float ScaleAnimTime = 0.2f;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::RigidBody> rigidbody;
    int currentFloor = -1;
    int treasureUnlockFloor = -1;
};

}  // namespace game
