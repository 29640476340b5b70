// PhysicsBody: the world's record of one GameObject that has colliders or a rigid body: the
// registered components and the Bullet body built from them. Internal to engine/physics; owned
// by PhysicsWorld and removed when the last of the object's physics components leaves.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class RigidBody;

namespace detail {

struct PhysicsBody {
    // Valid while any of the object's components is registered (they leave in OnDisable,
    // before the object is freed).
    GameObject* object = nullptr;
    RigidBody* rigidBody = nullptr;    // enabled RigidBody on the object, or null: static
    std::vector<Collider*> colliders;  // enabled colliders on the object, registration order

    // Built by PhysicsWorld::Rebuild.
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<Collider*> childColliders;  // by compound child index
    bool inWorld = false;
    bool dirty = true;
    bool builtDynamic = false;
    bool awake = false;  // active at the last write-back
    glm::vec3 builtScale{1.0f};
    // The world pose last exchanged with the transform: a difference means someone moved it.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool dynamic() const;
};

}  // namespace detail
}  // namespace engine
