// BoxCollider: an axis-aligned box in its object's local space, `size` units across (before the
// object's scale), centred on `center`. See Collider for its part in the world.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f),
                         const glm::vec3& center = glm::vec3(0.0f))
        : Collider(center), size_(size) {}

    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

  private:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

    glm::vec3 size_;
};

}  // namespace engine
