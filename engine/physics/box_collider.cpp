#include "engine/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // A flat or negative size still gets a thin box rather than a broken Bullet shape.
    constexpr float kMinHalf = 1e-3f;
    glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(kMinHalf));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps the margin inside the box; thin boxes need a thinner margin.
    float smallest = std::min({half.x, half.y, half.z});
    if (smallest < 2.0f * box->getMargin()) box->setMargin(smallest * 0.5f);
    return box;
}

}  // namespace engine
