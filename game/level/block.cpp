#include "game/level/block.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/system/haptics.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tweens.h"
#include "game/core/bus.h"
#include "game/core/gameplay_configuration.h"
#include "game/level/floor.h"
#include "game/sound/sounds.h"

namespace game {

void Block::SetupBlock(BlockDataPtr _blockData, Floor* _floor) {
    rigidbody = GetComponent<engine::RigidBody>();
    collider = GetComponent<engine::BoxCollider>();
    currentFloor = _floor;
    blockData = std::move(_blockData);
    if (onSetup) onSetup(blockData);
    SetKinematic(true);
}

void Block::SetKinematic(bool v) {
    if (rigidbody) rigidbody->SetKinematic(v);
}

void Block::RemoveCollider() {
    if (collider) engine::Destroy(collider.get());
    collider.Reset();
}

void Block::DestroyMe() {
    engine::Destroy(gameObject());
}

void Block::StartFallAnimation(bool lastAnim) {
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    glm::vec3 p = transform()->localPosition();
    glm::vec3 t(p.x, 0.0f, p.z);
    float duration = config.FallSpeed > 0.0f ? std::abs(p.y) / config.FallSpeed : 0.0f;

    engine::Ref<Block> self(this);
    engine::Tweens::LocalMove(transform(), t, duration)
        .SetEase(static_cast<engine::Ease>(config.FallBlockAnimEase))
        .OnComplete([self] {
            if (self && self->fallVFX) self->fallVFX->Play();
            if (self) Sounds::Play(SoundId::DropLanded);
        });
    // A block handed to its new floor while the floors sway keeps the tilt between the two;
    // it lands square on the floor, turned as the tower was built.
    const glm::quat built = blockData && blockData->BlockOrientation == BlockOrientation::_Z
                                ? glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))
                                : glm::quat(1, 0, 0, 0);
    if (std::abs(glm::dot(transform()->localRotation(), built)) < 1.0f - 1e-7f)
        engine::Tweens::LocalRotate(transform(), built, duration)
            .SetEase(static_cast<engine::Ease>(config.FallBlockAnimEase));
    if (lastAnim)
        // Owned by the block: a tower replaced mid-fall must not end the new level's move.
        engine::Tweens::DelayedCall(
            0.7f * duration, [] { Bus<Message::OnGravitationAnimDone>::Broadcast(); }, self);
}

void Block::WrongInputAnim() {
    if (wrongInputSeq) wrongInputSeq.Kill(true);
    // Relative to the floor, so the shake rides along when the tower sways.
    glm::vec3 r = transform()->localPosition();
    engine::Haptics::Failure();
    Sounds::Play(SoundId::TapRefused);
    // Offsets along the block's own right axis: world x for _X blocks, and for _Z blocks,
    // turned a quarter turn, along -z.
    BlockOrientation orientation = blockData ? blockData->BlockOrientation : BlockOrientation::_X;
    glm::vec3 axis = orientation == BlockOrientation::_Z ? glm::vec3(0, 0, -1) : glm::vec3(1, 0, 0);
    struct Step {
        float offset, duration;
    };
    constexpr Step kSteps[] = {{0.2f, 0.05f}, {-0.14f, 0.1f}, {0.08f, 0.075f}, {0.0f, 0.05f}};
    // Under reduced motion the buzz and the sound say it alone.
    if (engine::ReducedMotion::On()) return;
    wrongInputSeq = engine::Tweens::Sequence(engine::Ref<Block>(this));
    for (const Step& step : kSteps)
        wrongInputSeq.Append(
            engine::Tweens::LocalMove(transform(), r + step.offset * axis, step.duration));
    engine::ReducedMotion::Mark(wrongInputSeq);
}

}  // namespace game
