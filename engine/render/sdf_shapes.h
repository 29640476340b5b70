// Signed distances of 2D shapes, for drawing sprites as distance fields. Every function takes
// a point and the shape's measures in the same units and returns the distance to the shape's
// edge: negative inside, positive outside. Stateless helpers; the sprite atlas is their user.
#pragma once

#include <glm/vec2.hpp>
#include <span>

namespace engine::sdf {

float Circle(glm::vec2 p, float radius);
// Axis-aligned box centred on the origin with half extents `half`, corners rounded by
// `radius` (radius <= min(half)).
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius);
// Segment from a to b thickened by `radius` (a capsule).
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// Closed polygon, vertices in either winding; exact for any simple polygon.
float Polygon(glm::vec2 p, std::span<const glm::vec2> vertices);
// Heart with its bottom tip at the origin, `size` wide-ish: it spans about 1.21 × size across
// and 1.10 × size up.
float Heart(glm::vec2 p, float size);

// Combinations; exact outside, close inside.
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float a, float b) {
    return a > -b ? a : -b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
// The band of width `thickness` centred on the edge of a shape.
inline float Outline(float d, float thickness) {
    return (d < 0 ? -d : d) - thickness * 0.5f;
}

}  // namespace engine::sdf
