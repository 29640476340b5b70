/*
 * Works in the box's own frame, where each pair of faces bounds a slab along one axis. The ray is
 * inside the box between its latest entry into a slab and its earliest exit from one.
 */
#include "engine/physics/ray_box.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <utility>

namespace engine::detail {

std::optional<BoxEntry> RayEntersBox(const glm::vec3& origin, const glm::vec3& direction,
                                     float reach, const glm::mat3& axes, const glm::vec3& centre,
                                     const glm::vec3& half) {
    // For unit, perpendicular axes the transpose is the inverse rotation.
    glm::mat3 toLocal = glm::transpose(axes);
    glm::vec3 o = toLocal * (origin - centre);
    glm::vec3 d = toLocal * direction;
    float enter = -INFINITY, exit = INFINITY;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (std::abs(o[i]) >= half[i]) return std::nullopt;  // beside the slab, parallel
            continue;
        }
        // With half 1, origin -3 and direction 1 the slab spans distances 2 to 4; a reversed
        // direction swaps the two.
        float a = (-half[i] - o[i]) / d[i];
        float b = (half[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            face = i;
        }
        exit = std::min(exit, b);
    }
    // Starting inside or on the box is no hit, nor is one that ends before it.
    if (face < 0 || !(enter > 0.0f) || enter >= exit || !(enter < reach)) return std::nullopt;
    glm::vec3 local(0.0f);
    // Moving along +x enters through the -x face, so the normal opposes the ray.
    local[face] = d[face] > 0.0f ? -1.0f : 1.0f;
    return BoxEntry{enter, axes * local};
}

}  // namespace engine::detail
