#include "game/physics/treasure.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/core/bus.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/level/tower.h"
#include "game/sound/sounds.h"

namespace game {

namespace {

// Uniform scale of the chest by tower height; other heights leave it alone.
bool GrowthScale(int height, float& scale) {
    switch (height) {
        case 0:
            scale = 1.5f;
            return true;
        case 1:
            scale = 1.35f;
            return true;
        case 2:
            scale = 1.22f;
            return true;
        case 3:
            scale = 1.1f;
            return true;
        default:
            return false;
    }
}

}  // namespace

int Treasure::Payout(int treasureCoins, int winFloor) {
    return std::max(kMinimumPayout, treasureCoins - kCoinsPerFloor * winFloor);
}

void Treasure::Awake() {
    rigidbody = GetComponent<engine::RigidBody>();
    SetKinematic(true);
    // The chest finds its tower: the one it was made under.
    engine::Transform* parent = transform()->parent();
    Tower* tower = parent ? parent->gameObject()->GetComponent<Tower>() : nullptr;
    if (!tower) return;
    tower->treasure = this;
    if (const LevelSOPtr& level = tower->chestLevel)
        Setup(level->towerHeight, level->TreasureUnlockFloor);
}


void Treasure::Setup(int _currentFloor, int _treasureUnlockFloor) {
    treasureUnlockFloor = _treasureUnlockFloor;
    UpdateCurrentFloor(_currentFloor);
}

void Treasure::UpdateCurrentFloor(int _currentFloor) {
    currentFloor = _currentFloor;
    landingFloor_ = -1;
    int r = currentFloor - treasureUnlockFloor;
    if (r >= 1) {
        if (floorCounterText) floorCounterText->text = std::to_string(r);
        if (floorCounterCaption) floorCounterCaption->SetKey(r == 1 ? captionOne : captionMany);
    } else if (!isTreasureClickable) {
        if (floorCounterGO) floorCounterGO->SetActive(false);
        PlayUnlockMoment();
        engine::Ref<engine::GameObject> lock = lockGO;
        engine::Tweens::DelayedCall(
            lockDelay,
            [lock] {
                if (!lock) return;
                engine::Tweens::Scale(lock->transform(), 0.0f, 0.2f);
                Sounds::Play(SoundId::ChestUnlocked);
            },
            engine::Ref<engine::Object>(this));
        isTreasureClickable = true;
        // Its wobble waits for the tap; under reduced motion it waits still.
        if (chestAnimator && !engine::ReducedMotion::On()) chestAnimator->SetTrigger("Clickable");
    }
    float scale = 1.0f;
    if (GrowthScale(currentFloor, scale)) {
        if (engine::ReducedMotion::On())
            transform()->SetLocalScale(glm::vec3(scale));
        else
            engine::ReducedMotion::Mark(engine::Tweens::Scale(transform(), scale, ScaleAnimTime)
                                            .SetEase(ScaleEase, 2.0f, 0.0f));
    }
}

void Treasure::PlayUnlockMoment() {
    if (glowVFX) glowVFX->Play();
    if (engine::ReducedMotion::On()) return;  // the glow (none either) and the sound say it
    if (engine::Transform* model = hopTR.get(); model && hopHeight > 0.0f && hopTime > 0.0f) {
        const glm::vec3 rest = model->localPosition();
        engine::Ref<engine::Transform> target = hopTR;
        engine::ReducedMotion::Mark(
            engine::Tweens::LocalMove(target, rest + glm::vec3(0.0f, hopHeight, 0.0f),
                                      hopTime * 0.5f)
                .SetEase(engine::Ease::OutQuad)
                .OnComplete([target, rest, time = hopTime] {
                    if (target)
                        engine::ReducedMotion::Mark(
                            engine::Tweens::LocalMove(target, rest, time * 0.5f)
                                .SetEase(engine::Ease::OutBounce));
                }));
    }
}

void Treasure::SetKinematic(bool v) {
    if (rigidbody) rigidbody->SetKinematic(v);
    if (!v) OnTowerFall(true);
}

void Treasure::OnEnable() {
    subscriptions_.Add<Message::OnTowerFall>(this, &Treasure::OnTowerFall);
}

void Treasure::OnDisable() {
    subscriptions_.Clear();
}

void Treasure::OnTowerFall(bool fell) {
    if (!fell || fallen_) return;
    fallen_ = true;
    // Its sink to the new top would push it down through the blocks under it: it falls from
    // where it is.
    engine::Tweens::KillTweensOf(transform());
    // A falling chest is no longer waiting for a tap, and its counter does not hang in the
    // air over the collapse: it fades away.
    if (glowVFX) glowVFX->Stop();
    engine::GameObject* counter = floorCounterGO.get();
    if (!counter || !counter->activeSelf()) return;
    engine::Ref<engine::CanvasGroup> group = counter->GetComponent<engine::CanvasGroup>();
    if (!group) group = counter->AddComponent<engine::CanvasGroup>();
    engine::Ref<engine::GameObject> hide(counter);
    engine::FadeAlpha(group, 0.0f, kCounterFadeTime)
        .OnComplete([hide] {
            if (hide) hide->SetActive(false);
        });
}

void Treasure::CollectTreasure() {
    if (collected_) return;
    collected_ = true;
    if (chestAnimator) chestAnimator->SetTrigger("Collect");
    if (glowVFX) glowVFX->Stop();
    if (coinBurstVFX) coinBurstVFX->Play();
    // Paid now: a next level started before the flight, or a process that ends, keeps them.
    const int paidFloor = landingFloor_ >= 0 ? landingFloor_ : currentFloor;
    GameManager::instance().PayChest(
        Payout(GameplayConfiguration::instance().TreasureCoins, paidFloor), isTreasureClickable);
    // The flight goes out even when the chest is gone by then (it is not cancelled), with
    // the height it was paid for and then a null coin point; it never reads the freed chest.
    engine::Ref<engine::Transform> point = coinsSpawnTR;
    int floorAtCollect = paidFloor;
    engine::Tweens::DelayedCall(coinSpawnDelay, [point, floorAtCollect] {
        Bus<Message::OnTreasureCoins>::Broadcast(point, floorAtCollect);
    });
}

void Treasure::FallParticle() {
    if (fallVFX) fallVFX->Play();
}

}  // namespace game
