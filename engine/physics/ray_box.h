// RayEntersBox: where a ray first meets an oriented box from outside (the slab test). The
// world's ray casts use it over the colliders' boxes, so Bullet's general convex ray test and
// its GJK code stay out of the build.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine::detail {

struct BoxEntry {
    float distance = 0.0f;   // along the ray, in the direction's units
    glm::vec3 normal{0.0f};  // outward normal of the face entered, world space, unit length
};

// `axes` holds the box's unit axes as columns, `half` its half extents along them. Nothing when
// the ray misses, starts inside or on the box, or would reach it only at `reach` or beyond.
std::optional<BoxEntry> RayEntersBox(const glm::vec3& origin, const glm::vec3& direction,
                                     float reach, const glm::mat3& axes, const glm::vec3& centre,
                                     const glm::vec3& half);

}  // namespace engine::detail
