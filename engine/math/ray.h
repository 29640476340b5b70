// Ray: a half-line in world space, as cameras make them from screen points and ray casts take
// them. The direction is normalised by whoever builds the ray. Plain value, shared by render
// and physics without either including the other.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
