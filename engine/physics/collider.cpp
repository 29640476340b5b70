/*
 * Ties registration in the current physics world to the enabled state; shape changes while
 * registered only mark the body, which is rebuilt later.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->Unregister(this);
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
    return GetComponent<RigidBody>();
}

void Collider::OnEnable() {
    world_ = PhysicsWorld::Get();
    if (world_) world_->Register(this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
    // Null here keeps the destructor from unregistering again through a world already left.
    world_ = nullptr;
}

void Collider::ShapeChanged() {
    if (world_) world_->MarkDirty(gameObject());
}

}  // namespace engine
