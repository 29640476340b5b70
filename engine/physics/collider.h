// Collider: the base of the physics shapes a GameObject carries. While enabled it is part of the
// current PhysicsWorld: in the compound shape of the RigidBody on the same object, or, on an
// object without a RigidBody, a static shape that follows its transform. Its ray-cast layer is
// its GameObject's layer. Destroying or disabling it takes it out of the world at once.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/scene/component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
  public:
    // Lookups of a Collider find its subclasses too.
    using TypeIdBase = Collider;

    ~Collider() override;

    // Offset of the shape's centre from the object's origin, in the object's local units.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The RigidBody on the same object (enabled or not), or null: then the collider is static.
    RigidBody* attachedRigidbody() const;

  protected:
    explicit Collider(const glm::vec3& center = glm::vec3(0.0f)) : center_(center) {}
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this after a change of their shape's dimensions.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    // A new Bullet shape centred on the collider's centre, for an object of world scale
    // `scale` (absolute values).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;

    glm::vec3 center_;
    PhysicsWorld* world_ = nullptr;  // the world it is registered with, while enabled
};

}  // namespace engine
