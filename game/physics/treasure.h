// Treasure: the chest on top of the tower, the component of each level's chest template.
// It counts the floors still to lose before it unlocks, grows as the tower gets low, unlocks
// once, and pays out once when collected: the coins reach the record (and the save file) at
// the collect, and the payout message for their flight follows a little later. It moves only
// by code until the tower falls; then it is a free body. Made by its tower
// (Tower::CreateTreasureOnTop), it finds that tower when it wakes: it registers there and
// counts for the tower's level. Destroyed with its tower.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/bus_subscriptions.h"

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
    // The smallest payout, and what each floor of the chest's height costs.
    static constexpr int kMinimumPayout = 10;
    static constexpr int kCoinsPerFloor = 5;
    // TreasureCoins less 5 a floor, and never below 10.
    static int Payout(int treasureCoins, int winFloor);

    void Setup(int _currentFloor, int _treasureUnlockFloor);
    // The tower is now this many floors high.
    void UpdateCurrentFloor(int _currentFloor);
    // The height the chest is dropping to, known before its drop plays: a collect in the
    // meantime (a count win) pays for the floor it lands on.
    void NoteLandingFloor(int floor) { landingFloor_ = floor; }
    // Between NoteLandingFloor and the landing: the chest moves down to the new top.
    bool dropping() const { return landingFloor_ >= 0; }
    // False when the tower falls: the chest tumbles with it and its counter fades away.
    void SetKinematic(bool v);
    static constexpr float kCounterFadeTime = 0.3f;  // seconds
    // Opens the chest and pays its coins into the record; the payout message (the flight)
    // follows after coinSpawnDelay. A chest pays once: a second call does nothing.
    void CollectTreasure();
    bool collected() const { return collected_; }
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
    // The chest's moments, set by the template (each may be null): a caption beside the
    // counter's number ("floors to open"), a glow that shows while the chest waits for its
    // tap, a small hop of the model when it unlocks, and a burst of coins when it opens.
    engine::Ref<engine::Label> floorCounterCaption;
    std::string captionOne, captionMany;  // text keys: for 1 floor to go, and for more
    engine::Ref<engine::ParticleSystem> glowVFX;
    engine::Ref<engine::Transform> hopTR;
    float hopHeight = 0.0f, hopTime = 0.0f;  // world units, seconds up and down
    engine::Ref<engine::ParticleSystem> coinBurstVFX;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The glow and the hop of an unlock; the sound comes with the lock's shrink.
    void PlayUnlockMoment();
    // The view's part of a fall (only one tower stands at a time: a fall is this chest's).
    void OnTowerFall(bool fell);

    BusSubscriptions subscriptions_;
    bool fallen_ = false;
    engine::Ref<engine::RigidBody> rigidbody;
    int currentFloor = -1;
    int treasureUnlockFloor = -1;
    int landingFloor_ = -1;  // -1: not dropping
    bool collected_ = false;
};

}  // namespace game
