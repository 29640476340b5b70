// Ray: a half-line in world space, what a camera makes of a screen point and what physics
// ray casts take. A plain value; `direction` need not be normalised (casts normalise it).
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    // The point `distance` units along the ray, for a normalised direction.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
