// PhysicsWorld: the Bullet rigid-body world of one Runtime, a service made on first use
// (PhysicsWorld::Get()). Enabled colliders and rigid bodies register themselves; the world keeps
// one Bullet body per GameObject. Each frame's Physics phase steps it at a fixed 1/60 s on the
// scaled clock (fixed substeps, carrying the remainder), so results depend only on the simulated
// time. It goes with its Runtime, after the scene.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Runtime;

namespace detail {
struct PhysicsBody;
}

class PhysicsWorld {
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;  // seconds per simulation step
    static constexpr int kMaxSubSteps = 8;             // per frame; a longer frame loses time

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current Runtime's world, made on demand; null when no Runtime exists.
    static PhysicsWorld* Get();

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& unitsPerSecondSquared);

    // A static ground whose top is at height y, 1000 units wide, centred under the origin
    // (replaces an earlier one). Ray casts do not see it: it has no Collider to report.
    void SetGround(float y = 0.0f);
    // Bullet steps per simulation step: 1, 2, 4, 8 or 16 (other counts go down to one of
    // them); 1 unless set. Only what overlaps is pushed apart, so a fast body sinks into what
    // it hits as deep as it moves in one of them: a pile of falling boxes wants a few.
    void SetSubsteps(int substeps);
    int substeps() const { return substeps_; }
    void RemoveGround();
    bool hasGround() const { return ground_ != nullptr; }

    // Nearest collider on a layer of `layerMask` that the ray meets within `maxDistance` world
    // units (at most 10,000). Kinematic and static colliders are seen where their transforms
    // are now; a collider around the ray's origin is not hit. Nothing for a zero or non-finite
    // direction.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers);

    // Advances the simulation by `seconds` of scaled time in whole fixed steps; the Physics
    // phase calls it each frame. Dynamic bodies' transforms are updated after the steps.
    void Step(float seconds);
    // Pushes transforms to Bullet: kinematic and static colliders to where their objects are,
    // dynamic bodies whose transform was set from outside or moved with a parent (teleported,
    // keeping their velocities), changed shapes and scales.
    void SyncTransforms();

    long stepCount() const { return step_count_; }
    size_t bodyCount() const { return bodies_.size(); }

  private:
    friend class Collider;
    friend class RigidBody;
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    bool Register(RigidBody* body);  // false for a second RigidBody on one object
    void Unregister(RigidBody* body);
    // The shape or the mass of the object's body changed: rebuilt at the next sync.
    void MarkDirty(const GameObject* object);
    // The Bullet body of a registered RigidBody, built now if a rebuild is pending.
    btRigidBody* BulletBodyOf(const RigidBody* body);
    // Rebuilds at once (the kinematic switch takes the pose of this moment).
    void RebuildNow(const RigidBody* body);

    detail::PhysicsBody* Find(const GameObject* object) const;
    detail::PhysicsBody& FindOrAdd(GameObject* object);
    void RemoveIfUnused(detail::PhysicsBody& body);
    void Rebuild(detail::PhysicsBody& body);
    void SyncBody(detail::PhysicsBody& body);
    void WriteBack();

    Runtime& runtime_;
    unsigned long system_id_ = 0;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btCollisionShape> ground_box_;
    std::unique_ptr<btCollisionShape> ground_shape_;
    std::unique_ptr<btRigidBody> ground_;
    // Registration order, which is also the order bodies are synced in (determinism).
    std::vector<std::unique_ptr<detail::PhysicsBody>> bodies_;
    std::unordered_map<const GameObject*, detail::PhysicsBody*> by_object_;
    float accumulator_ = 0.0f;  // scaled seconds not yet simulated
    int substeps_ = 1;
    long step_count_ = 0;
};

}  // namespace engine
