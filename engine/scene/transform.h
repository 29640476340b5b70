// Transform: position, rotation and scale of a GameObject relative to its parent, and the
// parent/child links. Every GameObject has exactly one, created with it. Units: world units,
// y up; Euler angles in degrees. Parent and child pointers are maintained by the scene, which
// unlinks an object before freeing it, so they never dangle.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Transform : public Component {
  public:
    // Local pose, relative to the parent (to the world for a top-level object).
    const glm::vec3& localPosition() const { return local_position_; }
    const glm::quat& localRotation() const { return local_rotation_; }
    const glm::vec3& localScale() const { return local_scale_; }
    void SetLocalPosition(const glm::vec3& p) {
        local_position_ = p;
        Moved();
    }
    void SetLocalRotation(const glm::quat& r) {
        local_rotation_ = r;
        Moved();
    }
    void SetLocalScale(const glm::vec3& s) {
        local_scale_ = s;
        Moved();
    }
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose. Cached, and recomputed after this object or an ancestor moved.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;  // degrees
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);

    // Axes of the object in world space.
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    // Finds a direct child by its object's name, or null.
    Transform* Find(const char* name) const;

    // Re-parents; null makes the object top-level. With keepWorldPose the object stays where
    // it is in the world, otherwise its local pose is kept.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    bool IsChildOf(const Transform* ancestor) const;

  private:
    friend class Scene;
    // The world pose of this subtree is stale. An invalid transform's descendants are all
    // invalid, so the walk stops at the first one already marked.
    void Moved();
    // Fills the world cache from the parent's (valid afterwards).
    void UpdateWorld() const;

    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable bool world_valid_ = false;
    mutable bool inverse_valid_ = false;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 world_inverse_{1.0f};
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 world_scale_{1.0f};
};

}  // namespace engine
