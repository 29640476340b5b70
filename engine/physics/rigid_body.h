// RigidBody: makes its GameObject a body of the current PhysicsWorld, shaped by the colliders on
// the same object. Dynamic bodies drive their transform (the world pose is written back after
// every physics step); kinematic bodies follow their transform (and their parents) and push
// dynamic ones. Leaves the world in OnDisable (so on Destroy) and comes back in OnEnable, taking
// its pose from the transform. Units: kilograms, seconds, world units, radians for angular values.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // newtons, applied over the next physics step
    Acceleration,    // units/s², over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // units/s, at once, whatever the mass
};

// A body's settings in one place; RigidBody(def) takes them all at once.
struct RigidBodyDef {
    float mass = 1.0f;  // kg; values at or below 0 are taken as a tiny positive mass
    bool isKinematic = false;
    bool useGravity = true;
    // Surfaces in contact use the mean of their two values.
    float friction = 0.6f;
    float restitution = 0.0f;  // 0 = no bounce
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
};

class RigidBody : public Component {
  public:
    RigidBody() = default;
    explicit RigidBody(const RigidBodyDef& def) : def_(def) {}
    ~RigidBody() override;

    const RigidBodyDef& def() const { return def_; }
    float mass() const { return def_.mass; }
    void SetMass(float kg);
    bool isKinematic() const { return def_.isKinematic; }
    // Turning kinematic off takes the body's world pose from its transform now, with no
    // velocity, and wakes it.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return def_.useGravity; }
    void SetUseGravity(bool use);
    float friction() const { return def_.friction; }
    void SetFriction(float friction);
    float restitution() const { return def_.restitution; }
    void SetRestitution(float restitution);
    void SetDamping(float linear, float angular);

    // World-space velocities; zero while the body is not in a world.
    glm::vec3 velocity() const;
    glm::vec3 angularVelocity() const;
    void SetVelocity(const glm::vec3& velocity);
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    // Ignored by kinematic bodies and bodies not in a world; wakes a sleeping body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // A dynamic body sleeps once it has stayed nearly still for a while; a body that is not
    // simulated (disabled, no world) counts as sleeping, a kinematic one never does.
    bool IsSleeping() const;
    void WakeUp();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    btRigidBody* bullet() const;  // null when not in a world
    void ApplyMaterial();

    RigidBodyDef def_;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with, while enabled
};

}  // namespace engine
