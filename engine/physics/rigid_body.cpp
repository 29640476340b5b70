/*
 * Keeps the body's settings in def_ and carries changes to Bullet while the component is
 * registered with a world. Material, velocity and force calls act on the live Bullet body obtained
 * through bullet(); mass and gravity only mark it for a rebuild, and the kinematic switch rebuilds
 * at once. Without a world the settings are still stored, while velocities and forces are dropped.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"

namespace engine {

using detail::Finite;
using detail::ToBt;
using detail::ToGlm;

RigidBody::~RigidBody() {
    // OnDisable clears world_, so this only acts on a body destroyed while still registered.
    if (world_) world_->Unregister(this);
}

void RigidBody::OnEnable() {
    world_ = PhysicsWorld::Get();
    // A refused second RigidBody keeps world_ null, so it behaves as if in no world and does not
    // unregister later.
    if (world_ && !world_->Register(this)) world_ = nullptr;
}

void RigidBody::OnDisable() {
    if (world_) world_->Unregister(this);
    world_ = nullptr;
}

btRigidBody* RigidBody::bullet() const {
    return world_ ? world_->BulletBodyOf(this) : nullptr;
}

void RigidBody::SetMass(float kg) {
    def_.mass = kg;
    if (world_) world_->MarkDirty(gameObject());
}

void RigidBody::SetKinematic(bool kinematic) {
    if (def_.isKinematic == kinematic) return;
    // Stored before the immediate rebuild, so that whatever reads it there sees the new mode.
    def_.isKinematic = kinematic;
    if (world_) world_->RebuildNow(this);
}

void RigidBody::SetUseGravity(bool use) {
    if (def_.useGravity == use) return;
    def_.useGravity = use;
    if (world_) world_->MarkDirty(gameObject());
}

void RigidBody::SetFriction(float friction) {
    def_.friction = friction;
    ApplyMaterial();
}

void RigidBody::SetRestitution(float restitution) {
    def_.restitution = restitution;
    ApplyMaterial();
}

void RigidBody::SetDamping(float linear, float angular) {
    def_.linearDamping = linear;
    def_.angularDamping = angular;
    ApplyMaterial();
}

void RigidBody::ApplyMaterial() {
    if (btRigidBody* b = bullet()) {
        b->setFriction(def_.friction);
        b->setRestitution(def_.restitution);
        // Bullet clamps both dampings to 0..1, while def_ keeps the numbers as given.
        b->setDamping(def_.linearDamping, def_.angularDamping);
    }
}

glm::vec3 RigidBody::velocity() const {
    btRigidBody* b = bullet();
    return b ? ToGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 RigidBody::angularVelocity() const {
    btRigidBody* b = bullet();
    return b ? ToGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetVelocity(const glm::vec3& v) {
    btRigidBody* b = bullet();
    // One NaN here would spread into the body's pose at the next step.
    if (!b || def_.isKinematic || !Finite(v)) return;
    b->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, so without this it would stay
    // still.
    b->activate(true);
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
    btRigidBody* b = bullet();
    if (!b || def_.isKinematic || !Finite(w)) return;
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = bullet();
    if (!b || def_.isKinematic || !Finite(force)) return;
    // Bullet stores the inverse mass: 0.5 gives back 2 kg, so an acceleration of 3 becomes a force
    // of 6. An inverse of 0 means immovable, and the mass-scaled modes then push with nothing.
    float mass = b->getInvMass() > 0.0f ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(ToBt(force * mass));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(ToBt(force * mass));
            break;
    }
    b->activate(true);
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = bullet();
    if (!b || def_.isKinematic || !Finite(torque)) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        // Mass-independent modes: scale by the inertia so the change in spin is `torque`.
        case ForceMode::Acceleration:
            // Bullet multiplies a torque by the inverse world inertia, which this factor cancels.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::VelocityChange:
            b->applyTorqueImpulse(b->getInvInertiaTensorWorld().inverse() * t);
            break;
    }
    b->activate(true);
}

bool RigidBody::IsSleeping() const {
    btRigidBody* b = bullet();
    if (!b) return true;
    if (def_.isKinematic) return false;
    // A body that Bullet is only about to put to sleep still counts as active.
    return !b->isActive();
}

void RigidBody::WakeUp() {
    btRigidBody* b = bullet();
    if (b && !def_.isKinematic) b->activate(true);
}

}  // namespace engine
