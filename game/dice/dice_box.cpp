/*
 * Drops dice by physics in two delayed steps. Throw hides them at one shared point and waits;
 * Release scatters and wakes them, then starts the wait that ends with the walls off. With both
 * delays at 1 s the dice fall 1 s after Throw and the walls go at 2 s.
 */
#include "game/dice/dice_box.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/rigid_body.h"
#include "engine/platform/system/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace game {

void DiceBox::Throw() {
    for (const auto& wall : diceWallGo)
        if (wall) wall->SetActive(true);
    const glm::vec3 spawn = SpawnPointTR ? SpawnPointTR->position() : glm::vec3(0.0f);
    for (const auto& die : dicesGo) {
        if (!die) continue;
        die->SetActive(false);
        die->transform()->SetPosition(spawn);
    }
    engine::Ref<DiceBox> self(this);
    engine::Tweens::DelayedCall(
        ThrowDelay,
        [self] {
            if (self) self->Release();
        },
        self);
}

void DiceBox::Release() {
    for (const auto& die : dicesGo) {
        if (!die) continue;
        glm::vec3 degrees(static_cast<float>(engine::Random::CosmeticRange(0, 360)),
                          static_cast<float>(engine::Random::CosmeticRange(0, 360)),
                          static_cast<float>(engine::Random::CosmeticRange(0, 360)));
        die->transform()->SetEulerAngles(degrees);
        // The dice all sit on the same point, so each is moved by up to 1 unit along every axis to
        // spread them out.
        glm::vec3 shift(engine::Random::CosmeticRange(-1.0f, 1.0f), engine::Random::CosmeticRange(-1.0f, 1.0f),
                        engine::Random::CosmeticRange(-1.0f, 1.0f));
        die->transform()->SetPosition(die->transform()->position() + shift);
        engine::RigidBody* body = die->GetComponent<engine::RigidBody>();
        die->SetActive(true);
        // A body comes back at rest; said again in case it kept what it had.
        if (body) {
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    // The delayed call keeps its own copy of the list, so later edits to diceWallGo do not change
    // which walls it switches off.
    std::vector<engine::Ref<engine::GameObject>> walls = diceWallGo;
    engine::Tweens::DelayedCall(
        wallOffDelay,
        [walls] {
            for (const auto& wall : walls)
                if (wall) wall->SetActive(false);
        },
        engine::Ref<DiceBox>(this));
}

}  // namespace game
